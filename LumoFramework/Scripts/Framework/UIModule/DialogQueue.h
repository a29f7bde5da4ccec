#pragma once
// The UI manager's dialog queue: dialog requests wait first in, first out, and one at a time is shown on the Top
// layer; its close shows the next. A request for a dialog that already waits is dropped.
//
// Decisions:
// - A dialog whose template fails to load, or whose panel is destroyed from outside, releases the queue, so later
//   dialogs still show. The close action of a dialog ends only its own request: after Clear its close starts
//   nothing.
#include "LumoFramework/Scripts/Framework/UIModule/PanelEntries.h"

#include <deque>
#include <functional>
#include <memory>

namespace Lumo
{

enum class DialogShowType : int
{
    Normal = 0,  // queue the dialog
    ShowNew = 1, // open at once, outside the queue
};

struct OpenDialogCommand
{
    int uiId = 0;
    bool showAnim = false;
    PanelInfo::OpenCallback openAction;
    Engine::Args args;
    int shownPanelID = -1; // the entry that shows this request, once started
};

class DialogQueue : public std::enable_shared_from_this<DialogQueue>
{
public:
    using OpenFunction = std::function<PanelInfoPtr(PanelOpenRequest)>;

    // `open` is the manager's one open request; `entries` its panel entries.
    DialogQueue(const PanelEntries& entries, OpenFunction open);

    // The panel the request started at once, or empty (queued behind another, loading, dropped, or an unknown show
    // type).
    AbstractPanel* Open(int uiID, DialogShowType showType, bool showAnim, PanelInfo::OpenCallback openAction,
                        const Engine::Args& args);
    // Empties the queue and forgets the shown request; the dialog on screen stays open.
    void Clear();
    // The entry of `panelID` is gone without its close: a request it showed is over.
    void ReleaseShownBy(int panelID);

    int waitingCount() const { return static_cast<int>(m_OpenDialogCommands.size()); }
    bool isShowing() const { return m_DoingCommand != nullptr; }

private:
    void TryDoCommand();
    void OnDialogPanelClose(const std::shared_ptr<OpenDialogCommand>& command);

    const PanelEntries& m_Entries;
    OpenFunction m_Open;
    std::deque<std::shared_ptr<OpenDialogCommand>> m_OpenDialogCommands;
    std::shared_ptr<OpenDialogCommand> m_DoingCommand;
};

} // namespace Lumo
