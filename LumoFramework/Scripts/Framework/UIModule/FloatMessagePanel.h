#pragma once
// The framework's toast panel (fixed UI id EngineUI::FloatMessagePanel): each text appears at a start position,
// glides to an end position, fades out and goes back to the item pool; at most one new text is shown per send
// interval (the others wait, the latest first), and the panel closes itself once nothing waits or moves. It sits
// above every other panel through its own sort key. An application that uses it registers the id itself.
//
// Decisions:
// - The send interval is measured on the frame clock's unscaled time, so paused game time does not hold toasts.
// - An empty text plays nothing and opens nothing.
// Main thread only.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector3.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/FloatMessageItem.h"

#include <memory>
#include <string>
#include <vector>

namespace Lumo
{

class GameObjectPool;

class FloatMessagePanel : public AbstractPanel
{
    ENGINE_COMPONENT_DERIVED(FloatMessagePanel, AbstractPanel, m_Prefab, m_Root, m_StartPos, m_EndPos, m_AnimTime,
                             m_FadeTime, m_SendOffsetTime)

public:
    static void ShowFloatMsg(const std::string& msg);
    void ShowMsg(const std::string& msg) { PlayFloatMessage(msg); }

    int sortIndex() const override;
    void OnUIInit() override;
    void OnOpen() override { m_IsOpen = true; }
    void OnClose() override { m_IsOpen = false; }
    void OnPanelOpen(const Engine::Args& args) override;
    using AbstractPanel::OnPanelOpen;
    void BeforeDestroy() override;
    void Update() override;

    int animItemCount() const { return m_AnimItemCount; }
    int waitingCount() const { return static_cast<int>(m_MsgList.size()); }

    Engine::Ref<Engine::GameObject> m_Prefab;
    Engine::Ref<Engine::Transform> m_Root;
    Engine::Vector3 m_StartPos;
    Engine::Vector3 m_EndPos;
    float m_AnimTime = 1.0f;
    float m_FadeTime = 0.5f;
    float m_SendOffsetTime = 0.1f;

private:
    void InitPanel();
    void PlayFloatMessage(const std::string& msg);
    void ShowMsg(const FloatMsg& msgVo, bool check);
    void OnItemFaded(Engine::GameObject* item);

    std::vector<FloatMsg> m_MsgList;
    std::shared_ptr<GameObjectPool> m_GameObjectPool;
    float m_LastSendTime = 0.0f;
    int m_AnimItemCount = 0;
    bool m_IsOpen = false;
    bool m_IsInit = false;
    Engine::Color m_InitColor = Engine::Color::white();
};

} // namespace Lumo
