#pragma once
// A navigation stack over the UI manager: panels opened through one chain are stacked, only the top one is shown,
// and closing the top shows the one below again. An element opens either as an ordinary panel on the Auto layer or
// as a dependant of a master panel. The game does not use it.
//
// Decisions:
// - Elements are shared and the open callback holds only a weak reference, so a chain (or an element closed before
//   its panel arrived) may go away while the load is still running; the late panel then stays open.
// - A delivered panel keeps the manager's visible flag: an element hidden before its panel arrived is shown.
// - An element whose master is gone opens and closes nothing; the master's close already ended its dependants.
// Main thread only.
#include "Engine/Core/Ref.h"
#include "Engine/Events/Args.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIDataTable.h"

#include <memory>
#include <vector>

namespace Lumo
{

class PanelChain
{
public:
    class OpenAction : public std::enable_shared_from_this<OpenAction>
    {
    public:
        OpenAction(int uiID, AbstractPanel* masterPanel);

        void SetParam(const Engine::Args& args) { m_Args = args; }
        void Show();
        void Hide();
        void Close();

        Engine::Ref<AbstractPanel> m_Panel;
        Engine::Ref<AbstractPanel> m_MasterPanel;
        int m_UIID;
        bool m_VisibleFlag = true;
        Engine::Args m_Args;

    private:
        // Set at construction even when the master dies later.
        bool HasMaster() const { return m_MasterPanel.tokenId() != nullptr; }
        void Load();
    };

    template <UIIdType T>
    void Open(T uiID, AbstractPanel* masterPanel, const Engine::Args& args = {})
    {
        OpenById(static_cast<int>(uiID), masterPanel, args);
    }
    void CloseTopPanel();
    void CloseRootPanel();

    int panelCount() const { return static_cast<int>(m_Stack.size()); }
    AbstractPanel* rootPanel() const { return m_RootPanel.Get(); }
    void SetRootPanel(AbstractPanel* panel) { m_RootPanel = panel; }

private:
    void OpenById(int uiID, AbstractPanel* masterPanel, const Engine::Args& args);

    std::vector<std::shared_ptr<OpenAction>> m_Stack; // the top is last
    Engine::Ref<AbstractPanel> m_RootPanel;
};

} // namespace Lumo
