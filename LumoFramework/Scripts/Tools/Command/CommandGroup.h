#pragma once
// Steps that run at once; the group finishes when the last of them has.
#include "LumoFramework/Scripts/Tools/Command/CommandNode.h"

#include <memory>
#include <vector>

namespace Lumo
{

class CommandGroup : public CommandNode
{
public:
    void Add(std::shared_ptr<CommandNode> command);
    void Start() override;

private:
    void OnSubCommondComplate(CommandNode& finished);

    std::vector<std::shared_ptr<CommandNode>> m_GuideCommandList;
    int m_ComplateCommandCount = 0;
};

} // namespace Lumo
