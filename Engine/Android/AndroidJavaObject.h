#pragma once
// The game's handle to a Java object: instance calls, static calls on the object's class, field reads and writes,
// all by name, with arguments and results converted to and from JavaValue:
//   bool, 32-bit integers -> int, 64-bit integers -> long, float, double, strings (std::string, string_view,
//   const char*, std::optional<std::string> with nullopt as null) -> String, AndroidJavaObject -> object,
//   shared pointers to AndroidJavaProxy subclasses -> proxy, vector<int64_t> -> long[], vector<int32_t> -> int[].
// Results: void, bool, int, int64_t, float, double, std::string (null reads as ""), std::optional<std::string>,
// AndroidJavaObject (null reads as a null handle), the two array types, or JavaValue itself.
// Every failure throws AndroidJavaException: a missing class, method or field, mismatched kinds, a call on a null
// handle, or an exception of the Java side.
// A handle is cheap to copy; Dispose releases it early (as a using block does on a phone).
#include "Engine/Android/JavaClass.h"
#include "Engine/Android/JavaValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine
{

class AndroidJavaObject;

namespace JavaConvert
{

template <class T>
JavaValue ToJava(T&& value);

template <class>
inline constexpr bool kUnsupported = false;

template <class R>
R FromJava(const JavaValue& value);

template <class... A>
JavaArgs MakeArgs(A&&... args)
{
    JavaArgs list;
    list.Reserve(sizeof...(A));
    (list.Add(ToJava(std::forward<A>(args))), ...);
    return list;
}

} // namespace JavaConvert

class AndroidJavaObject
{
public:
    AndroidJavaObject() = default;
    explicit AndroidJavaObject(JavaObjectPtr object);
    // `new className(args...)`.
    template <class... A>
    explicit AndroidJavaObject(const std::string& className, A&&... args)
        : AndroidJavaObject(Construct(className, JavaConvert::MakeArgs(std::forward<A>(args)...)))
    {
    }
    virtual ~AndroidJavaObject() = default;

    template <class R = void, class... A>
    R Call(const std::string& method, A&&... args) const
    {
        return JavaConvert::FromJava<R>(CallRaw(method, JavaConvert::MakeArgs(std::forward<A>(args)...)));
    }

    template <class R = void, class... A>
    R CallStatic(const std::string& method, A&&... args) const
    {
        return JavaConvert::FromJava<R>(CallStaticRaw(method, JavaConvert::MakeArgs(std::forward<A>(args)...)));
    }

    template <class T>
    T Get(const std::string& field) const
    {
        return JavaConvert::FromJava<T>(GetRaw(field));
    }

    template <class T>
    void Set(const std::string& field, T&& value) const
    {
        SetRaw(field, JavaConvert::ToJava(std::forward<T>(value)));
    }

    template <class T>
    T GetStatic(const std::string& field) const
    {
        return JavaConvert::FromJava<T>(GetStaticRaw(field));
    }

    JavaValue CallRaw(const std::string& method, const JavaArgs& args) const;
    JavaValue CallStaticRaw(const std::string& method, const JavaArgs& args) const;
    JavaValue GetRaw(const std::string& field) const;
    void SetRaw(const std::string& field, JavaValue value) const;
    JavaValue GetStaticRaw(const std::string& field) const;

    // False for a null handle (a Java null, or after Dispose).
    explicit operator bool() const { return m_Object || m_Class; }
    const JavaObjectPtr& GetRawObject() const { return m_Object; }
    std::string className() const;
    void Dispose();

protected:
    explicit AndroidJavaObject(std::shared_ptr<const JavaClass> javaClass) : m_Class(std::move(javaClass)) {}

private:
    static JavaObjectPtr Construct(const std::string& className, const JavaArgs& args);
    std::shared_ptr<const JavaClass> StaticClass(const std::string& member) const;

    JavaObjectPtr m_Object;
    std::shared_ptr<const JavaClass> m_Class; // set for class handles
};

namespace JavaConvert
{

template <class T>
JavaValue ToJava(T&& value)
{
    using D = std::remove_cvref_t<T>;
    if constexpr (std::is_base_of_v<AndroidJavaObject, D>)
        return JavaValue(value.GetRawObject());
    else
        return JavaValue(std::forward<T>(value));
}

template <class R>
R FromJava(const JavaValue& value)
{
    if constexpr (std::is_void_v<R>)
        return;
    else if constexpr (std::is_same_v<R, JavaValue>)
        return value;
    else if constexpr (std::is_same_v<R, bool>)
        return value.AsBool();
    else if constexpr (std::is_integral_v<R> && sizeof(R) == sizeof(std::int32_t))
        return static_cast<R>(value.AsInt());
    else if constexpr (std::is_integral_v<R> && sizeof(R) == sizeof(std::int64_t))
        return static_cast<R>(value.AsLong());
    else if constexpr (std::is_same_v<R, float>)
        return value.AsFloat();
    else if constexpr (std::is_same_v<R, double>)
        return value.AsDouble();
    else if constexpr (std::is_same_v<R, std::string>)
        return value.AsStringOrEmpty();
    else if constexpr (std::is_same_v<R, std::optional<std::string>>)
    {
        const std::string* text = value.AsString();
        return text ? std::optional<std::string>(*text) : std::nullopt;
    }
    else if constexpr (std::is_same_v<R, AndroidJavaObject>)
        return AndroidJavaObject(value.AsObject());
    else if constexpr (std::is_same_v<R, std::vector<std::int64_t>>)
        return value.AsLongArray();
    else if constexpr (std::is_same_v<R, std::vector<std::int32_t>>)
        return value.AsIntArray();
    else
        static_assert(kUnsupported<R>, "unsupported Java result type");
}

} // namespace JavaConvert

} // namespace Engine
