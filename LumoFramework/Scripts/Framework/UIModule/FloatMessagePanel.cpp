/*
 * A text comes in through ShowFloatMsg, the open arguments or ShowMsg, and is shown at once or put
 * in m_MsgList when the last one was too recent. Update takes waiting texts from the back of that
 * list, and closes the panel when the list is empty and m_AnimItemCount is down to zero. A shown
 * item is taken from the pool, moved, faded and handed back through OnItemFaded, so the counter
 * covers its whole flight.
 */
#include "LumoFramework/Scripts/Framework/UIModule/FloatMessagePanel.h"

#include "Engine/Core/Time.h"
#include "Engine/Tween/TweenShortcuts.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UITweenShortcuts.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/GameObjectPool.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/GameObjectPoolMgr.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/MonoSingleton.h"
#include "LumoFramework/Scripts/Framework/UIModule/EngineUI.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIPoolStrategy.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIRoot.h"

namespace Lumo
{

namespace
{

Engine::Image* BackgroundOf(const FloatMessageItem* item)
{
    Engine::RectTransform* bg = item ? item->bg() : nullptr;
    return bg ? bg->GetComponent<Engine::Image>() : nullptr;
}

} // namespace

void FloatMessagePanel::ShowFloatMsg(const std::string& msg)
{
    if (msg.empty())
        return;
    UIMgr* mgr = UIMgr::S();
    if (auto* open = dynamic_cast<FloatMessagePanel*>(mgr->FindPanel(EngineUI::FloatMessagePanel)))
    {
        open->PlayFloatMessage(msg);
        return;
    }
    // The callback captures the text by value, because it may run after this call has returned and
    // the caller's string is gone.
    mgr->OpenPanel(EngineUI::FloatMessagePanel, PanelType::Auto,
                   [msg](AbstractPanel* panel)
                   {
                       if (auto* floatPanel = dynamic_cast<FloatMessagePanel*>(panel))
                           floatPanel->PlayFloatMessage(msg);
                   });
}

int FloatMessagePanel::sortIndex() const
{
    return UIRoot::FLOAT_PANEL_INDEX;
}

void FloatMessagePanel::OnUIInit()
{
    InitPanel();
}

void FloatMessagePanel::InitPanel()
{
    // Both OnUIInit and ShowMsg call this. A second run would drop the waiting texts and replace
    // the pool that flying items return to.
    if (m_IsInit)
        return;
    m_MsgList.clear();
    Engine::GameObject* prefab = m_Prefab.Get();
    m_GameObjectPool = GameObjectPoolMgr::S()->CreatePool("FloatMessagePool", prefab, -1, 5, UIPoolStrategy::S());
    if (prefab)
    {
        prefab->SetActive(false);
        if (const FloatMessageItem* item = prefab->GetComponent<FloatMessageItem>(); item && item->text())
            m_InitColor = item->text()->color();
    }
    m_IsInit = true;
}

void FloatMessagePanel::OnPanelOpen(const Engine::Args& args)
{
    if (args.Is<std::string>(0))
        PlayFloatMessage(args.Get<std::string>(0));
}

void FloatMessagePanel::BeforeDestroy()
{
    if (m_GameObjectPool)
        m_GameObjectPool->RemoveAllObject(true, false);
    m_GameObjectPool.reset();
}

void FloatMessagePanel::PlayFloatMessage(const std::string& msg)
{
    if (MonoSingleton::isApplicationQuit() || msg.empty())
        return;
    ShowMsg(FloatMsg{msg}, true);
}

void FloatMessagePanel::ShowMsg(const FloatMsg& msgVo, bool check)
{
    InitPanel();
    const float now = Engine::Time::unscaledTime();
    // With an interval of 0.1, texts sent at 5.00, 5.03 and 5.06 show the first and queue two. The
    // first update after 5.10 shows the one from 5.06, and the one from 5.03 follows an interval
    // later.
    if (check && now - m_LastSendTime <= m_SendOffsetTime)
    {
        m_MsgList.push_back(msgVo);
        return;
    }
    Engine::GameObject* item = m_GameObjectPool ? m_GameObjectPool->Allocate() : nullptr;
    if (!item)
        return;
    item->SetActive(true);
    ++m_AnimItemCount;
    FloatMessageItem* view = item->GetComponent<FloatMessageItem>();
    if (view)
        view->SetFloatMsg(&msgVo);
    item->transform()->SetParent(m_Root.Get(), true);
    item->transform()->SetLocalPosition(m_StartPos);

    Engine::Image* bg = BackgroundOf(view);
    if (bg)
        Engine::DoFade(bg, 1.0f, 0.05f);
    // A reused item still has the zero alpha its last fade ended on, so the template's colour is
    // put back.
    if (view && view->text())
        view->text()->SetColor(m_InitColor);

    // The tween callbacks run later, when the panel or the item may be destroyed, so they hold
    // Refs and test them before use.
    Engine::Ref<FloatMessagePanel> self(this);
    Engine::Ref<Engine::GameObject> itemRef(item);
    Engine::DoLocalMove(item->transform(), m_EndPos, m_AnimTime)
        .SetEase(Engine::Ease::Linear)
        .OnComplete(
            [self, itemRef]
            {
                if (!self || !itemRef)
                    return;
                const FloatMessageItem* faded = itemRef->GetComponent<FloatMessageItem>();
                if (Engine::Image* image = BackgroundOf(faded))
                    Engine::DoFade(image, 0.0f, self->m_FadeTime);
                // Recycling waits for the text's fade, which lasts as long as the background's.
                // With the default times an item is back in the pool after about 1.5 seconds. An
                // item without a text is recycled as soon as the move ends.
                auto recycle = [self, itemRef]
                {
                    if (self && itemRef)
                        self->OnItemFaded(itemRef.Get());
                };
                if (faded && faded->text())
                    Engine::DoFade(faded->text(), 0.0f, self->m_FadeTime).OnComplete(recycle);
                else
                    recycle();
            });
    m_LastSendTime = now;
}

void FloatMessagePanel::OnItemFaded(Engine::GameObject* item)
{
    // BeforeDestroy resets the pool, so a late fade may find none.
    if (m_GameObjectPool)
        m_GameObjectPool->Recycle(item);
    --m_AnimItemCount;
}

void FloatMessagePanel::Update()
{
    if (!m_IsOpen)
        return;
    if (!m_MsgList.empty())
    {
        if (Engine::Time::unscaledTime() - m_LastSendTime > m_SendOffsetTime)
        {
            // Moved out before pop_back destroys the element. The interval was just tested here,
            // so ShowMsg is told not to test it again.
            FloatMsg latest = std::move(m_MsgList.back());
            m_MsgList.pop_back();
            ShowMsg(latest, false);
        }
    }
    else if (m_AnimItemCount <= 0)
        CloseSelfPanel();
}

} // namespace Lumo
