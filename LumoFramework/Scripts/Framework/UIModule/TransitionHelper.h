#pragma once
// Builds and opens a screen transition: the transition panel (fixed UI id EngineUI::TransitionPanel) opens on the
// Top layer with the builder as its only argument and covers the switch from a previous panel to the next one.
//   TransitionHelper::CreateBuilder()->SetPrePanel(home).SetNextPanelUIID(id).SetNeedClosePrePanel(true).Open();
// An application that uses transitions registers EngineUI::TransitionPanel with its template itself.
// Main thread only.
#include "Engine/Core/Ref.h"
#include "Engine/Events/Args.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/ITransitionAction.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIDataTable.h"

#include <memory>

namespace Lumo
{

class TransitionHelper
{
public:
    class OpenParam : public std::enable_shared_from_this<OpenParam>
    {
    public:
        OpenParam& SetPrePanel(AbstractPanel* panel)
        {
            m_PrePanel = panel;
            return *this;
        }
        template <UIIdType T>
        OpenParam& SetNextPanelUIID(T uiid)
        {
            m_NextPanelUIID = static_cast<int>(uiid);
            return *this;
        }
        OpenParam& SetNeedClosePrePanel(bool needClose)
        {
            m_NeedClosePrePanel = needClose;
            return *this;
        }
        OpenParam& SetOpenParam(const Engine::Args& args)
        {
            m_Args = args;
            return *this;
        }
        OpenParam& SetTransitionAction(std::shared_ptr<ITransitionAction> action)
        {
            m_Action = std::move(action);
            return *this;
        }

        AbstractPanel* prePanel() const { return m_PrePanel.Get(); }
        int nextPanelUIID() const { return m_NextPanelUIID; }
        // Only -1 means none: half of the declared panels hash to negative ids.
        bool hasNextPanel() const { return m_NextPanelUIID != -1; }
        bool needClosePrePanel() const { return m_NeedClosePrePanel; }
        const Engine::Args& args() const { return m_Args; }
        const std::shared_ptr<ITransitionAction>& action() const { return m_Action; }

        void Open();

    private:
        Engine::Ref<AbstractPanel> m_PrePanel;
        int m_NextPanelUIID = -1;
        bool m_NeedClosePrePanel = false;
        Engine::Args m_Args;
        std::shared_ptr<ITransitionAction> m_Action;
    };

    static std::shared_ptr<OpenParam> CreateBuilder() { return std::make_shared<OpenParam>(); }
};

} // namespace Lumo
