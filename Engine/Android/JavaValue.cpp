/*
 * Implements checked reads of a value and the matching of argument lists against parameter lists.
 * Reads go through Expect, which compares the stored type and does not convert, so an int read as
 * a long throws. Reference reads test for null first, because a null value holds none of the
 * reference types and Expect would reject it. Matches applies the same strictness to calls, and
 * the signature functions spell out kinds for error messages.
 */
#include "Engine/Android/JavaValue.h"

#include "Engine/Android/AndroidJavaException.h"

namespace Engine
{

const char* JavaKindName(JavaKind kind)
{
    switch (kind)
    {
    case JavaKind::Null:
        return "null";
    case JavaKind::Bool:
        return "boolean";
    case JavaKind::Int:
        return "int";
    case JavaKind::Long:
        return "long";
    case JavaKind::Float:
        return "float";
    case JavaKind::Double:
        return "double";
    case JavaKind::String:
        return "java.lang.String";
    case JavaKind::Object:
        return "java.lang.Object";
    case JavaKind::Proxy:
        return "java.lang.reflect.Proxy";
    case JavaKind::LongArray:
        return "long[]";
    case JavaKind::IntArray:
        return "int[]";
    }
    return "?";
}

bool IsReferenceKind(JavaKind kind)
{
    switch (kind)
    {
    case JavaKind::String:
    case JavaKind::Object:
    case JavaKind::Proxy:
    case JavaKind::LongArray:
    case JavaKind::IntArray:
        return true;
    default:
        return false;
    }
}

// T selects what is read, while wanted serves only the error text, so the two must name the same
// kind. Reading an int with AsLong gives "int cannot be cast to long". The reference points into
// this value and lasts no longer than it.
template <class T>
const T& JavaValue::Expect(JavaKind wanted) const
{
    if (const T* value = std::get_if<T>(&m_Value))
        return *value;
    throw AndroidJavaException(std::string("java.lang.ClassCastException: ") + JavaKindName(kind()) +
                               " cannot be cast to " + JavaKindName(wanted));
}

// Primitives have no null form, so a null value throws here instead of reading as false.
bool JavaValue::AsBool() const
{
    return Expect<bool>(JavaKind::Bool);
}

std::int32_t JavaValue::AsInt() const
{
    return Expect<std::int32_t>(JavaKind::Int);
}

std::int64_t JavaValue::AsLong() const
{
    return Expect<std::int64_t>(JavaKind::Long);
}

float JavaValue::AsFloat() const
{
    return Expect<float>(JavaKind::Float);
}

double JavaValue::AsDouble() const
{
    return Expect<double>(JavaKind::Double);
}

// The pointer refers to the text inside this value, so it must not outlive the value or be kept
// across an assignment to it.
const std::string* JavaValue::AsString() const
{
    if (isNull())
        return nullptr;
    return &Expect<std::string>(JavaKind::String);
}

std::string JavaValue::AsStringOrEmpty() const
{
    const std::string* text = AsString();
    return text ? *text : std::string();
}

JavaObjectPtr JavaValue::AsObject() const
{
    if (isNull())
        return nullptr;
    return Expect<JavaObjectPtr>(JavaKind::Object);
}

JavaProxyPtr JavaValue::AsProxy() const
{
    if (isNull())
        return nullptr;
    return Expect<JavaProxyPtr>(JavaKind::Proxy);
}

// A null array and an empty one look the same to the caller; isNull tells them apart.
std::vector<std::int64_t> JavaValue::AsLongArray() const
{
    if (isNull())
        return {};
    return Expect<std::vector<std::int64_t>>(JavaKind::LongArray);
}

std::vector<std::int32_t> JavaValue::AsIntArray() const
{
    if (isNull())
        return {};
    return Expect<std::vector<std::int32_t>>(JavaKind::IntArray);
}

bool JavaArgs::Matches(const std::vector<JavaKind>& params) const
{
    if (params.size() != m_Values.size())
        return false;
    for (std::size_t i = 0; i < params.size(); ++i)
    {
        JavaKind actual = m_Values[i].kind();
        // Null is let through for reference parameters only. For parameters (String, int), the
        // arguments (null, 5) match, but ("a", null) fails at the second because int is a
        // primitive, and ("a", 5L) fails because long is not int.
        if (actual != params[i] && !(actual == JavaKind::Null && IsReferenceKind(params[i])))
            return false;
    }
    return true;
}

// Lists the kinds actually passed, so a null argument appears as "null" and not as the parameter
// type it might have matched.
std::string JavaArgs::Signature() const
{
    std::vector<JavaKind> kinds;
    kinds.reserve(m_Values.size());
    for (const JavaValue& value : m_Values)
        kinds.push_back(value.kind());
    return JavaSignature(kinds);
}

std::string JavaSignature(const std::vector<JavaKind>& params)
{
    std::string text = "(";
    for (std::size_t i = 0; i < params.size(); ++i)
    {
        // The comma goes before each kind but the first, so no parameters give "()" and two ints
        // give "(int,int)".
        if (i)
            text += ",";
        text += JavaKindName(params[i]);
    }
    return text + ")";
}

} // namespace Engine
