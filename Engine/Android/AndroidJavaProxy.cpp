/*
 * Forwards handler registration and calls to one method table, passing the interface name as owner
 * so that errors name it.
 */
#include "Engine/Android/AndroidJavaProxy.h"

namespace Engine
{

JavaValue AndroidJavaProxy::Invoke(const std::string& methodName, const JavaArgs& args)
{
    return m_Handlers.Invoke(m_JavaInterface, methodName, args);
}

void AndroidJavaProxy::Handle(std::string methodName, std::vector<JavaKind> params, JavaMethodBody body)
{
    m_Handlers.Add(std::move(methodName), std::move(params), std::move(body));
}

} // namespace Engine
