/*
 * Methods and fields follow different rules: calls read the method table without locking, while
 * field access takes the object's mutex. Since Call does not hold that mutex, a method body can
 * use the fields of its own object.
 */
#include "Engine/Android/JavaObject.h"

#include "Engine/Android/AndroidJavaException.h"

namespace Engine
{

JavaValue JavaObject::Call(const std::string& method, const JavaArgs& args) const
{
    return m_Methods.Invoke(m_ClassName, method, args);
}

JavaValue JavaObject::GetField(const std::string& name) const
{
    std::lock_guard lock(m_FieldsMutex);
    auto found = m_Fields.find(name);
    if (found == m_Fields.end())
        throw AndroidJavaException::NoSuchField(m_ClassName, name);
    // The copy is made before the lock is released, so a later SetField cannot change it.
    return found->second;
}

void JavaObject::SetField(const std::string& name, JavaValue value)
{
    std::lock_guard lock(m_FieldsMutex);
    // Creates the field if it is new; an existing one may change kind.
    m_Fields[name] = std::move(value);
}

bool JavaObject::HasField(const std::string& name) const
{
    std::lock_guard lock(m_FieldsMutex);
    return m_Fields.count(name) != 0;
}

void JavaObject::AddMethod(std::string name, std::vector<JavaKind> params, JavaMethodBody body)
{
    m_Methods.Add(std::move(name), std::move(params), std::move(body));
}

} // namespace Engine
