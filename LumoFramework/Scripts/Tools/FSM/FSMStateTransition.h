#pragma once
// A named transition from one state to another; a record only, nothing acts on it.
#include <string>
#include <utility>

namespace Lumo
{

template <typename T>
class FSMStateTransition
{
public:
    FSMStateTransition(std::string sourceStateName, std::string targetStateName)
        : m_SourceStateName(std::move(sourceStateName)), m_TargetStateName(std::move(targetStateName))
    {
    }

    const std::string& sourceStateName() const { return m_SourceStateName; }
    const std::string& targetStateName() const { return m_TargetStateName; }

private:
    std::string m_SourceStateName;
    std::string m_TargetStateName;
};

} // namespace Lumo
