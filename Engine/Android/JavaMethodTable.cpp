/*
 * Keeps the overloads of a name in the order they were added; Invoke takes the first match from
 * Find and runs it.
 */
#include "Engine/Android/JavaMethodTable.h"

#include "Engine/Android/AndroidJavaException.h"

namespace Engine
{

// Adding the same signature twice keeps both, and the earlier one goes on winning. Order also
// decides null: with (String) added before (Object), a null argument runs the String overload.
void JavaMethodTable::Add(std::string name, std::vector<JavaKind> params, JavaMethodBody body)
{
    m_Methods[std::move(name)].push_back(Overload{std::move(params), std::move(body)});
}

const JavaMethodBody* JavaMethodTable::Find(const std::string& name, const JavaArgs& args) const
{
    auto found = m_Methods.find(name);
    if (found == m_Methods.end())
        return nullptr;
    for (const Overload& overload : found->second)
    {
        if (args.Matches(overload.params))
            return &overload.body;
    }
    return nullptr;
}

JavaValue JavaMethodTable::Invoke(const std::string& owner, const std::string& name, const JavaArgs& args) const
{
    const JavaMethodBody* body = Find(name, args);
    if (!body)
        throw AndroidJavaException::NoSuchMethod(owner, name, args.Signature());
    try
    {
        return (*body)(args);
    }
    catch (const AndroidJavaException&)
    {
        throw;
    }
    catch (const std::exception& e)
    {
        // Only the message survives the conversion; the original exception type is lost to the
        // caller.
        throw AndroidJavaException("java.lang.RuntimeException: " + std::string(e.what()));
    }
}

} // namespace Engine
