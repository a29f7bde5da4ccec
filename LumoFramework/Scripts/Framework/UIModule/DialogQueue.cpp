/*
 * Serialises dialogs so that one request at a time is in progress. Open appends a command and
 * TryDoCommand starts the front one when nothing is in progress; the panel's close action leads to
 * OnDialogPanelClose, which frees the slot and starts the next. ShowNew requests bypass all of
 * this state.
 */
#include "LumoFramework/Scripts/Framework/UIModule/DialogQueue.h"

#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"

#include <algorithm>

namespace Lumo
{

// Only a reference to the entries is kept, so they must outlive the queue.
DialogQueue::DialogQueue(const PanelEntries& entries, OpenFunction open) : m_Entries(entries), m_Open(std::move(open))
{
}

AbstractPanel* DialogQueue::Open(int uiID, DialogShowType showType, bool showAnim, PanelInfo::OpenCallback openAction,
                                 const Engine::Args& args)
{
    if (showType == DialogShowType::ShowNew)
    {
        PanelInfoPtr entry = m_Open(PanelOpenRequest::Own(
            uiID, PanelType::Top,
            [openAction](AbstractPanel* panel)
            {
                if (openAction)
                    openAction(panel);
            },
            args));
        return entry ? entry->panel() : nullptr;
    }
    if (showType != DialogShowType::Normal)
        return nullptr;
    // Only waiting requests are compared, so the id of the dialog now on screen can be queued once
    // more.
    if (std::any_of(m_OpenDialogCommands.begin(), m_OpenDialogCommands.end(),
                    [uiID](const auto& command) { return command->uiId == uiID; }))
        return nullptr;
    auto command = std::make_shared<OpenDialogCommand>();
    command->uiId = uiID;
    command->showAnim = showAnim;
    command->openAction = std::move(openAction);
    command->args = args;
    m_OpenDialogCommands.push_back(command);
    // Tells a request started by this call from one already showing. If A is showing and B is
    // queued, the current command is still A afterwards and the caller gets null rather than A's
    // panel.
    const std::shared_ptr<OpenDialogCommand> before = m_DoingCommand;
    TryDoCommand();
    if (!m_DoingCommand || m_DoingCommand == before)
        return nullptr;
    PanelInfoPtr shown = m_Entries.Find(m_DoingCommand->shownPanelID);
    return shown ? shown->panel() : nullptr;
}

void DialogQueue::TryDoCommand()
{
    if (m_OpenDialogCommands.empty() || m_DoingCommand)
        return;
    std::shared_ptr<OpenDialogCommand> command = m_OpenDialogCommands.front();
    m_OpenDialogCommands.pop_front();
    // Set before the open, so a panel that closes during it already matches the current command.
    m_DoingCommand = command;
    // Weak references keep the panel's callbacks from extending the life of the queue or of a
    // request dropped by Clear.
    std::weak_ptr<OpenDialogCommand> weakCommand = command;
    std::weak_ptr<DialogQueue> weakQueue = weak_from_this();
    PanelInfo::OpenCallback onOpen = [weakQueue, weakCommand](AbstractPanel* panel)
    {
        std::shared_ptr<OpenDialogCommand> shown = weakCommand.lock();
        if (!shown)
            return;
        if (shown->openAction)
            shown->openAction(panel);
        if (panel)
            panel->RegisterCloseAction(
                [weakQueue, weakCommand]
                {
                    if (std::shared_ptr<DialogQueue> queue = weakQueue.lock())
                        queue->OnDialogPanelClose(weakCommand.lock());
                });
    };
    PanelInfoPtr entry = m_Open(PanelOpenRequest::Own(command->uiId, PanelType::Top, std::move(onOpen), command->args));
    // No entry, or one whose template failed inside the open: nothing will close this request.
    if (!m_Entries.IsOpen(entry))
    {
        OnDialogPanelClose(command);
        return;
    }
    command->shownPanelID = entry->m_PanelID;
}

void DialogQueue::OnDialogPanelClose(const std::shared_ptr<OpenDialogCommand>& command)
{
    if (!command || command != m_DoingCommand)
        return;
    // The slot must be empty first, because TryDoCommand returns while a command is in progress.
    m_DoingCommand.reset();
    TryDoCommand();
}

void DialogQueue::ReleaseShownBy(int panelID)
{
    if (m_DoingCommand && m_DoingCommand->shownPanelID == panelID)
        OnDialogPanelClose(m_DoingCommand);
}

void DialogQueue::Clear()
{
    m_OpenDialogCommands.clear();
    m_DoingCommand.reset();
}

} // namespace Lumo
