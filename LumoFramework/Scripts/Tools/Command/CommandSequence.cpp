/*
 * Builds a linked chain of steps and runs it one link at a time. Append and Join set the links and
 * route each link's completion to OnSubCommondComplate, which starts the next link or finishes the
 * sequence. The sequence must already be owned by a shared_ptr when steps are added, because the
 * handlers hold it weakly.
 */
#include "LumoFramework/Scripts/Tools/Command/CommandSequence.h"

#include "LumoFramework/Scripts/Tools/Command/CommandGroup.h"

namespace Lumo
{

CommandSequence& CommandSequence::Append(std::shared_ptr<CommandNode> command)
{
    command->SetCommandNodeEventListener(WeakHandler(&CommandSequence::OnSubCommondComplate));
    if (m_CurrentCommand)
    {
        m_CurrentCommand->SetNextCommand(command);
        m_PreCommand = std::move(m_CurrentCommand);
    }
    else
    {
        m_FirstCommand = command;
    }
    m_CurrentCommand = std::move(command);
    return *this;
}

CommandSequence& CommandSequence::Join(std::shared_ptr<CommandNode> command)
{
    if (auto group = std::dynamic_pointer_cast<CommandGroup>(m_CurrentCommand))
    {
        group->Add(std::move(command));
        return *this;
    }
    auto group = std::make_shared<CommandGroup>();
    group->SetCommandNodeEventListener(WeakHandler(&CommandSequence::OnSubCommondComplate));
    if (m_CurrentCommand)
    {
        // The wrapped step leaves the chain, so its predecessor, or m_FirstCommand, has to point
        // at the group instead.
        if (m_PreCommand)
            m_PreCommand->SetNextCommand(group);
        // From here the group listens to this step; a direct report would advance the sequence
        // before the joined steps are done.
        m_CurrentCommand->SetCommandNodeEventListener(nullptr);
        if (m_FirstCommand == m_CurrentCommand)
            m_FirstCommand = group;
        group->Add(std::move(m_CurrentCommand));
    }
    else
    {
        m_FirstCommand = group;
    }
    group->Add(std::move(command));
    m_CurrentCommand = std::move(group);
    return *this;
}

void CommandSequence::Start()
{
    if (!m_FirstCommand)
    {
        FinishCommand();
        return;
    }
    m_RuntimeCurrentNode = m_FirstCommand;
    m_RuntimeCurrentNode->Start();
}

void CommandSequence::OnSubCommondComplate(CommandNode& finished)
{
    m_RuntimeCurrentNode = finished.nextCommand();
    if (m_RuntimeCurrentNode)
        m_RuntimeCurrentNode->Start();
    else
        FinishCommand();
}

} // namespace Lumo
