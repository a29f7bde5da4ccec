#include "LumoFramework/Scripts/Tools/Command/CommandNode.h"

namespace Lumo
{

void CommandNode::FinishCommand()
{
    // A copy: the listener may replace this node's callback (a sequence rejoining a group) while it runs.
    CommandNodeEvent callback = m_OnCommandComplate;
    if (callback)
        callback(*this);
}

} // namespace Lumo
