#pragma once
// Steps run one after the other; Join makes a step run together with the one added last.
//   sequence->Append(a).Join(b).Append(c);   // a and b at once, then c
#include "LumoFramework/Scripts/Tools/Command/CommandNode.h"

#include <memory>

namespace Lumo
{

class CommandSequence : public CommandNode
{
public:
    CommandSequence& Append(std::shared_ptr<CommandNode> command);
    CommandSequence& Join(std::shared_ptr<CommandNode> command);
    void Start() override;

private:
    void OnSubCommondComplate(CommandNode& finished);

    std::shared_ptr<CommandNode> m_FirstCommand;
    std::shared_ptr<CommandNode> m_CurrentCommand;
    std::shared_ptr<CommandNode> m_PreCommand;
    std::shared_ptr<CommandNode> m_RuntimeCurrentNode;
};

} // namespace Lumo
