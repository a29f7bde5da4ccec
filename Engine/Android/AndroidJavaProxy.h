#pragma once
// A C++ object that implements a Java interface, so that Java code can call back into the game (a plug-in's
// result callback, a lifecycle observer). Subclasses name the interface and add a handler per interface method
// in their constructor; Java calls Invoke, on whatever thread the plug-in answers on. A method without a
// handler throws AndroidJavaException, as an unimplemented proxy method does on a phone.
// Proxies are passed to Java as shared pointers; the Java side keeps them alive as long as it needs them.
#include "Engine/Android/JavaMethodTable.h"
#include "Engine/Android/JavaValue.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class AndroidJavaProxy : public std::enable_shared_from_this<AndroidJavaProxy>
{
public:
    explicit AndroidJavaProxy(std::string javaInterface) : m_JavaInterface(std::move(javaInterface)) {}
    virtual ~AndroidJavaProxy() = default;
    AndroidJavaProxy(const AndroidJavaProxy&) = delete;
    AndroidJavaProxy& operator=(const AndroidJavaProxy&) = delete;

    const std::string& javaInterface() const { return m_JavaInterface; }

    virtual JavaValue Invoke(const std::string& methodName, const JavaArgs& args);

protected:
    void Handle(std::string methodName, std::vector<JavaKind> params, JavaMethodBody body);

private:
    std::string m_JavaInterface;
    JavaMethodTable m_Handlers;
};

} // namespace Engine
