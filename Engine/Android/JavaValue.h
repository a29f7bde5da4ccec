#pragma once
// A value crossing the Java bridge: null, boolean, int, long, float, double, String, an object, a proxy, or a
// long[] / int[] array. Kinds map one to one onto Java types, so a Java method is found by the exact kinds of its
// arguments (an int never stands for a long), and null stands for any reference (String, object, proxy, array).
// Reading a value as the wrong kind throws AndroidJavaException (a ClassCastException on a phone).
// JavaArgs is the argument list of one call.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Engine
{

class JavaObject;
class AndroidJavaProxy;
using JavaObjectPtr = std::shared_ptr<JavaObject>;
using JavaProxyPtr = std::shared_ptr<AndroidJavaProxy>;

enum class JavaKind
{
    Null,
    Bool,
    Int,
    Long,
    Float,
    Double,
    String,
    Object,
    Proxy,
    LongArray,
    IntArray,
};

// The Java spelling of a kind ("int", "java.lang.String", "long[]", ...), for signatures in messages.
const char* JavaKindName(JavaKind kind);
// Reference kinds accept null.
bool IsReferenceKind(JavaKind kind);

class JavaValue
{
    // Order matches JavaKind.
    using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                                 JavaObjectPtr, JavaProxyPtr, std::vector<std::int64_t>, std::vector<std::int32_t>>;

    // Null pointers are Java null.
    template <class P>
    static Storage Hold(P pointer)
    {
        return pointer ? Storage(std::move(pointer)) : Storage();
    }

public:
    JavaValue() = default;
    JavaValue(std::nullptr_t) {}
    JavaValue(bool value) : m_Value(value) {}
    template <std::integral T>
    requires(!std::is_same_v<T, bool>) JavaValue(T value)
        : m_Value(sizeof(T) < sizeof(std::int64_t) ? Storage(static_cast<std::int32_t>(value))
                                                   : Storage(static_cast<std::int64_t>(value)))
    {
    }
    JavaValue(float value) : m_Value(value) {}
    JavaValue(double value) : m_Value(value) {}
    JavaValue(std::string value) : m_Value(std::move(value)) {}
    JavaValue(std::string_view value) : m_Value(std::string(value)) {}
    JavaValue(const char* value) : m_Value(value ? Storage(std::string(value)) : Storage()) {}
    JavaValue(const std::optional<std::string>& value) : m_Value(value ? Storage(*value) : Storage()) {}
    // Any object or proxy type. The same-type test comes first so the other base is never asked about an
    // incomplete type.
    template <class T>
    requires(!std::is_same_v<T, AndroidJavaProxy>) && std::is_base_of_v<JavaObject, T> JavaValue(
                                                          std::shared_ptr<T> object)
        : m_Value(Hold(JavaObjectPtr(std::move(object))))
    {
    }
    template <class T>
    requires(!std::is_same_v<T, JavaObject>) && std::is_base_of_v<AndroidJavaProxy, T> JavaValue(
                                                    std::shared_ptr<T> proxy)
        : m_Value(Hold(JavaProxyPtr(std::move(proxy))))
    {
    }
    JavaValue(std::vector<std::int64_t> values) : m_Value(std::move(values)) {}
    JavaValue(std::vector<std::int32_t> values) : m_Value(std::move(values)) {}

    JavaKind kind() const { return static_cast<JavaKind>(m_Value.index()); }
    bool isNull() const { return kind() == JavaKind::Null; }

    bool AsBool() const;
    std::int32_t AsInt() const;
    std::int64_t AsLong() const;
    float AsFloat() const;
    double AsDouble() const;
    // nullptr for a null String.
    const std::string* AsString() const;
    // "" for a null String.
    std::string AsStringOrEmpty() const;
    // Empty pointers for null.
    JavaObjectPtr AsObject() const;
    JavaProxyPtr AsProxy() const;
    // Empty arrays for null.
    std::vector<std::int64_t> AsLongArray() const;
    std::vector<std::int32_t> AsIntArray() const;

private:
    template <class T>
    const T& Expect(JavaKind wanted) const;

    Storage m_Value;
};

class JavaArgs
{
public:
    JavaArgs() = default;
    JavaArgs(std::initializer_list<JavaValue> values) : m_Values(values) {}
    explicit JavaArgs(std::vector<JavaValue> values) : m_Values(std::move(values)) {}

    std::size_t size() const { return m_Values.size(); }
    bool empty() const { return m_Values.empty(); }
    const JavaValue& operator[](std::size_t index) const { return m_Values[index]; }
    void Add(JavaValue value) { m_Values.push_back(std::move(value)); }
    void Reserve(std::size_t count) { m_Values.reserve(count); }

    // Same count, and each argument of the parameter's kind (null for a reference parameter).
    bool Matches(const std::vector<JavaKind>& params) const;
    // "(java.lang.String,int)"
    std::string Signature() const;

private:
    std::vector<JavaValue> m_Values;
};

std::string JavaSignature(const std::vector<JavaKind>& params);

} // namespace Engine
