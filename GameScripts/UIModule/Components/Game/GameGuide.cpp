/*
 * Shows and hides the parts of the tutorial overlay, testing each reference before use. Start
 * hides every part, and the Show and Update calls then bring up what a step needs. Plain prompts
 * slide in through ShowMessage, while the two special levels share ShowSpecialGuide, which puts
 * its text over a background layer. CleanGuide ends a step and chooses the way of hiding by level.
 */
#include "GameScripts/UIModule/Components/Game/GameGuide.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Tasks/Tasks.h"
#include "Engine/Tween/TweenShortcuts.h"
#include "GameScripts/UIModule/Components/Game/MahjongItem.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"

namespace MainGame
{

namespace
{

template <class T>
void SetShown(const Engine::Ref<T>& part, bool shown)
{
    if (part)
        part->gameObject()->SetActive(shown);
}

} // namespace

void GameGuide::Start()
{
    SetShown(messageContent, false);
    SetShown(hand, false);
    SetShown(msg2Content, false);
    SetShown(perfect, false);
    SetShown(background, false);
}

void GameGuide::ShowLevelGuide(const std::string& key)
{
    if (key.empty())
    {
        SetShown(messageContent, false);
        return;
    }
    ShowMessage(Lumo::I18NMgr::S()->GetCurrentLanguageStr(key), true);
}

void GameGuide::ShowMessage(const std::string& text, bool resetPosition)
{
    if (!messageContent)
        return;
    if (message)
        message->SetText(text);
    if (resetPosition)
        messageContent->SetAnchoredPosition({0, -300});
    // The resting place is read before the box is lifted, because it is the tween's target. After
    // a reset the box starts at (0, -100) and settles at (0, -300).
    const Engine::Vector2 place = messageContent->anchoredPosition();
    messageContent->SetAnchoredPosition({place.x, place.y + 200});
    SetShown(messageContent, true);
    Engine::DoAnchorPos(messageContent.Get(), place, 0.2f);
}

void GameGuide::UpdateGuideTouch(MahjongItem* item)
{
    if (!hand)
        return;
    SetShown(hand, item != nullptr);
    if (item)
        hand->SetPosition(item->transform()->position());
}

void GameGuide::ShowGuideLevel4(int order)
{
    ShowSpecialGuide(order, -360);
}

void GameGuide::ShowGuideLevel8(int order)
{
    ShowSpecialGuide(order, -40);
}

void GameGuide::ShowSpecialGuide(int order, float y)
{
    if (background)
    {
        SetShown(background, true);
        // One step below the given order, so whatever is drawn at that order stays above the
        // layer.
        background->SetSortingOrder(order - 1);
    }
    if (msg2Content)
    {
        SetShown(msg2Content, true);
        // The hiding animation ends at scale 0, so without this the box would stay invisible when
        // shown again.
        msg2Content->SetLocalScale(Engine::Vector3::one());
        msg2Content->SetLocalPosition({0, y, 0});
    }
    if (msg2)
        msg2->SetText(Lumo::I18NMgr::S()->GetCurrentLanguageStr("tutorial_special_tiles_guide"));
}

void GameGuide::CleanGuide(int level)
{
    if (level == 4 || level == 8)
    {
        PlayHideGuideLevel4Anim();
        return;
    }
    SetShown(messageContent, false);
    SetShown(hand, false);
    SetShown(msg2Content, false);
    SetShown(background, false);
}

void GameGuide::PlayHideGuideLevel4Anim()
{
    SetShown(background, false);
    if (!msg2Content)
        return;
    // The callback holds its own reference to the box, so it does not reach through the guide when
    // the shrink ends.
    Engine::Ref<Engine::RectTransform> box = msg2Content;
    Engine::DoScale(box.Get(), 0.0f, 0.3f).OnComplete([box] { SetShown(box, false); });
}

Engine::Task<> GameGuide::ShowPerfectAnim()
{
    SetShown(perfect, true);
    co_await Engine::Tasks::Delay(PerfectShowTime);
    SetShown(perfect, false);
}

} // namespace MainGame
