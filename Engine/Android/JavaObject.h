#pragma once
// A Java object implemented in C++: the desktop stand-in of an Android object (an activity, a package manager,
// a plug-in instance). Methods are added before the object is handed out (usually in a subclass constructor) and
// are read-only afterwards. Fields may be read and written at any time from any thread (one lock per object),
// since plug-ins fill result objects on their own threads.
// Game code never touches a JavaObject directly: it holds an AndroidJavaObject handle.
#include "Engine/Android/JavaMethodTable.h"
#include "Engine/Android/JavaValue.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine
{

class JavaObject : public std::enable_shared_from_this<JavaObject>
{
public:
    explicit JavaObject(std::string className) : m_ClassName(std::move(className)) {}
    virtual ~JavaObject() = default;
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;

    const std::string& className() const { return m_ClassName; }

    JavaValue Call(const std::string& method, const JavaArgs& args) const;
    // Unknown fields throw NoSuchFieldError.
    JavaValue GetField(const std::string& name) const;
    void SetField(const std::string& name, JavaValue value);
    bool HasField(const std::string& name) const;

    // For building an object without a subclass (tests, plain result records).
    void AddMethod(std::string name, std::vector<JavaKind> params, JavaMethodBody body);

private:
    std::string m_ClassName;
    JavaMethodTable m_Methods;
    mutable std::mutex m_FieldsMutex;
    std::unordered_map<std::string, JavaValue> m_Fields;
};

} // namespace Engine
