/*
 * Fills its tables through chainable building calls, then answers static calls, field reads and
 * constructions from them. Constructors reuse the method table: each is an overload of one fixed
 * name, so New selects by argument kinds just as CallStatic does.
 */
#include "Engine/Android/JavaClass.h"

#include "Engine/Android/AndroidJavaException.h"
#include "Engine/Android/JavaObject.h"

namespace Engine
{

namespace
{
const std::string kConstructorName = "<init>";
}

JavaClass& JavaClass::StaticMethod(std::string method, std::vector<JavaKind> params, JavaMethodBody body)
{
    m_Statics.Add(std::move(method), std::move(params), std::move(body));
    return *this;
}

JavaClass& JavaClass::StaticField(std::string field, FieldGetter getter)
{
    m_Fields[std::move(field)] = std::move(getter);
    return *this;
}

// The getter owns the value and returns a copy on each read.
JavaClass& JavaClass::StaticConstant(std::string field, JavaValue value)
{
    return StaticField(std::move(field), [value = std::move(value)] { return value; });
}

JavaClass& JavaClass::Constructs(std::vector<JavaKind> params, Constructor constructor)
{
    m_Constructors.Add(kConstructorName, std::move(params),
                       [constructor = std::move(constructor)](const JavaArgs& args)
                       { return JavaValue(constructor(args)); });
    return *this;
}

JavaValue JavaClass::CallStatic(const std::string& method, const JavaArgs& args) const
{
    return m_Statics.Invoke(m_Name, method, args);
}

JavaValue JavaClass::GetStatic(const std::string& field) const
{
    auto found = m_Fields.find(field);
    if (found == m_Fields.end())
        throw AndroidJavaException::NoSuchField(m_Name, field);
    try
    {
        return found->second();
    }
    catch (const AndroidJavaException&)
    {
        // AndroidJavaException is itself a std::exception, so it needs this earlier handler to
        // keep its own Java error name.
        throw;
    }
    catch (const std::exception& e)
    {
        throw AndroidJavaException("java.lang.RuntimeException: " + std::string(e.what()));
    }
}

JavaObjectPtr JavaClass::New(const JavaArgs& args) const
{
    JavaValue made = m_Constructors.Invoke(m_Name, kConstructorName, args);
    // A constructor that returned an empty pointer shows up here as Java null; throwing means
    // callers of New get a non-null object.
    if (!made.AsObject())
        throw AndroidJavaException("java.lang.InstantiationException: " + m_Name);
    return made.AsObject();
}

} // namespace Engine
