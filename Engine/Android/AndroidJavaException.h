#pragma once
// The exception every failure of the Java bridge raises: a class, method or field that is not registered, a call
// whose argument or result kinds do not match, a call on a null object, or an exception thrown by the Java-side
// implementation. Messages follow the Java names ("java.lang.ClassNotFoundException: ...") so log lines read as
// they would on a phone.
#include <stdexcept>
#include <string>

namespace Engine
{

class AndroidJavaException : public std::runtime_error
{
public:
    explicit AndroidJavaException(const std::string& what) : std::runtime_error(what) {}

    static AndroidJavaException ClassNotFound(const std::string& className)
    {
        return AndroidJavaException("java.lang.ClassNotFoundException: " + className);
    }
    static AndroidJavaException NoSuchMethod(const std::string& className, const std::string& method,
                                             const std::string& detail = "")
    {
        return AndroidJavaException("java.lang.NoSuchMethodError: " + className + "." + method +
                                    (detail.empty() ? "" : " (" + detail + ")"));
    }
    static AndroidJavaException NoSuchField(const std::string& className, const std::string& field)
    {
        return AndroidJavaException("java.lang.NoSuchFieldError: " + className + "." + field);
    }
    static AndroidJavaException NullPointer(const std::string& what)
    {
        return AndroidJavaException("java.lang.NullPointerException: " + what);
    }
};

} // namespace Engine
