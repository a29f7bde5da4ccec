#pragma once
// Methods of a Java class implemented in C++, overloaded by parameter kinds as in Java: a call finds the first
// overload of its name whose parameters match the argument kinds exactly (null matching any reference).
// Filled while the class or object is built and read-only afterwards, so lookups need no lock.
#include "Engine/Android/JavaValue.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine
{

using JavaMethodBody = std::function<JavaValue(const JavaArgs&)>;

class JavaMethodTable
{
public:
    void Add(std::string name, std::vector<JavaKind> params, JavaMethodBody body);
    // nullptr when no overload of `name` takes these arguments.
    const JavaMethodBody* Find(const std::string& name, const JavaArgs& args) const;
    bool Has(const std::string& name) const { return m_Methods.count(name) != 0; }

    // Runs the matching overload. Unknown methods and signatures throw NoSuchMethodError; an exception of the
    // implementation that is not already an AndroidJavaException is rethrown as one (a Java exception on a phone).
    JavaValue Invoke(const std::string& owner, const std::string& name, const JavaArgs& args) const;

private:
    struct Overload
    {
        std::vector<JavaKind> params;
        JavaMethodBody body;
    };
    std::unordered_map<std::string, std::vector<Overload>> m_Methods;
};

} // namespace Engine
