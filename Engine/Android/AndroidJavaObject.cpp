/*
 * Routes a handle's by-name operations to the object or class behind it. Instance calls and field
 * access need m_Object and throw on a handle without one, while static access goes through
 * StaticClass, which accepts either sort of handle. The header's templates convert arguments
 * before these functions run and results after them.
 */
#include "Engine/Android/AndroidJavaObject.h"

#include "Engine/Android/AndroidJavaException.h"
#include "Engine/Android/JavaObject.h"
#include "Engine/Android/JavaRuntime.h"

namespace Engine
{

AndroidJavaObject::AndroidJavaObject(JavaObjectPtr object) : m_Object(std::move(object)) {}

JavaObjectPtr AndroidJavaObject::Construct(const std::string& className, const JavaArgs& args)
{
    return JavaRuntime::Find(className)->New(args);
}

JavaValue AndroidJavaObject::CallRaw(const std::string& method, const JavaArgs& args) const
{
    // A class handle has no m_Object either, so an instance call through one also throws here.
    if (!m_Object)
        throw AndroidJavaException::NullPointer("call of " + method + " on a null object");
    return m_Object->Call(method, args);
}

// An object handle stores no class, so each static access looks it up by name: the class
// registered at that moment is used, and ClassNotFoundException is thrown if there is none.
std::shared_ptr<const JavaClass> AndroidJavaObject::StaticClass(const std::string& member) const
{
    if (m_Class)
        return m_Class;
    if (!m_Object)
        throw AndroidJavaException::NullPointer("static access of " + member + " through a null object");
    return JavaRuntime::Find(m_Object->className());
}

JavaValue AndroidJavaObject::CallStaticRaw(const std::string& method, const JavaArgs& args) const
{
    return StaticClass(method)->CallStatic(method, args);
}

JavaValue AndroidJavaObject::GetRaw(const std::string& field) const
{
    if (!m_Object)
        throw AndroidJavaException::NullPointer("read of " + field + " on a null object");
    return m_Object->GetField(field);
}

void AndroidJavaObject::SetRaw(const std::string& field, JavaValue value) const
{
    if (!m_Object)
        throw AndroidJavaException::NullPointer("write of " + field + " on a null object");
    m_Object->SetField(field, std::move(value));
}

JavaValue AndroidJavaObject::GetStaticRaw(const std::string& field) const
{
    return StaticClass(field)->GetStatic(field);
}

std::string AndroidJavaObject::className() const
{
    if (m_Class)
        return m_Class->name();
    return m_Object ? m_Object->className() : std::string();
}

void AndroidJavaObject::Dispose()
{
    m_Object.reset();
    m_Class.reset();
}

} // namespace Engine
