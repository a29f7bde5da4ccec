#pragma once
// One asynchronous step: started, and later reporting that it has finished. Sequences and groups are steps too,
// so chains nest.
//
// Decisions:
// - Steps are shared (std::make_shared): a sequence owns its steps through its first step and the next links,
//   and the completion handlers of sequences and groups hold them weakly, so a late completion after the chain
//   was dropped does nothing.
// - Main thread only.
#include <functional>
#include <memory>

namespace Lumo
{

class CommandNode : public std::enable_shared_from_this<CommandNode>
{
public:
    using CommandNodeEvent = std::function<void(CommandNode& finished)>;

    virtual ~CommandNode() = default;

    const std::shared_ptr<CommandNode>& nextCommand() const { return m_NextCommand; }
    void SetNextCommand(std::shared_ptr<CommandNode> next) { m_NextCommand = std::move(next); }
    void SetCommandNodeEventListener(CommandNodeEvent c) { m_OnCommandComplate = std::move(c); }

    // A concrete step does its work here and calls FinishCommand when it is done.
    virtual void Start() {}

protected:
    virtual void FinishCommand();

    // A completion callback that forwards to `handler` on this node while it still exists.
    template <typename Self>
    CommandNodeEvent WeakHandler(void (Self::*handler)(CommandNode&))
    {
        std::weak_ptr<CommandNode> weak = weak_from_this();
        return [weak, handler](CommandNode& finished)
        {
            if (std::shared_ptr<CommandNode> self = weak.lock())
                (static_cast<Self&>(*self).*handler)(finished);
        };
    }

private:
    CommandNodeEvent m_OnCommandComplate;
    std::shared_ptr<CommandNode> m_NextCommand;
};

} // namespace Lumo
