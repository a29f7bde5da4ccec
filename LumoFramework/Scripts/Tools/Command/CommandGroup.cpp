#include "LumoFramework/Scripts/Tools/Command/CommandGroup.h"

namespace Lumo
{

void CommandGroup::Add(std::shared_ptr<CommandNode> command)
{
    m_GuideCommandList.push_back(std::move(command));
}

void CommandGroup::Start()
{
    if (m_GuideCommandList.empty())
    {
        FinishCommand();
        return;
    }
    // Counted before any member starts, so a member that finishes inside Start cannot end the group early.
    m_ComplateCommandCount = static_cast<int>(m_GuideCommandList.size());
    std::vector<std::shared_ptr<CommandNode>> members = m_GuideCommandList;
    for (const std::shared_ptr<CommandNode>& member : members)
    {
        member->SetCommandNodeEventListener(WeakHandler(&CommandGroup::OnSubCommondComplate));
        member->Start();
    }
}

void CommandGroup::OnSubCommondComplate(CommandNode&)
{
    if (--m_ComplateCommandCount == 0)
        FinishCommand();
}

} // namespace Lumo
