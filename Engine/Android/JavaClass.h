#pragma once
// A Java class implemented in C++ and registered in the JavaRuntime under its Java name: static methods
// (overloaded by parameter kinds), static fields (read through a getter, so a value may change at run time) and
// constructors. Built once, then registered; read-only from then on, so calls need no lock.
#include "Engine/Android/JavaMethodTable.h"
#include "Engine/Android/JavaValue.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine
{

class JavaClass
{
public:
    using FieldGetter = std::function<JavaValue()>;
    using Constructor = std::function<JavaObjectPtr(const JavaArgs&)>;

    explicit JavaClass(std::string name) : m_Name(std::move(name)) {}

    const std::string& name() const { return m_Name; }

    JavaClass& StaticMethod(std::string method, std::vector<JavaKind> params, JavaMethodBody body);
    JavaClass& StaticField(std::string field, FieldGetter getter);
    JavaClass& StaticConstant(std::string field, JavaValue value);
    JavaClass& Constructs(std::vector<JavaKind> params, Constructor constructor);

    JavaValue CallStatic(const std::string& method, const JavaArgs& args) const;
    JavaValue GetStatic(const std::string& field) const;
    // A new instance; throws NoSuchMethodError when no constructor takes these arguments.
    JavaObjectPtr New(const JavaArgs& args) const;

private:
    std::string m_Name;
    JavaMethodTable m_Statics;
    JavaMethodTable m_Constructors;
    std::unordered_map<std::string, FieldGetter> m_Fields;
};

} // namespace Engine
