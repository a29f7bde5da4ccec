/*
 * Spawns copies of effect templates under two layers and runs them as coroutines. A merge plays
 * inside its own MahjongMergeAnim copy, which is given a callback for the meeting point; OnMeet
 * then adds burst, haptic and score float. A locked press goes through PlayMahjongMinusScoreAnim,
 * which remembers the last locked tile and message so that the next press can clear them.
 */
#include "GameScripts/UIModule/Components/Game/Anim/GameBoardAnim.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Math/Mathf.h"
#include "GameScripts/Helper/VibrateHelper.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"

namespace MainGame
{

namespace
{

void ClampLocalX(Engine::Transform* node, float limit)
{
    Engine::Vector3 local = node->localPosition();
    local.x = Engine::Mathf::Clamp(local.x, -limit, limit);
    node->SetLocalPosition(local);
}

int CurrentLevel()
{
    return Manager::LevelMgr::S()->Level();
}

} // namespace

template <class T>
T* GameBoardAnim::CopyAt(T* original, Engine::RectTransform* layer, Engine::Vector3 position)
{
    if (!original || !layer)
        return nullptr;
    T* copy = Engine::Object::Instantiate(original, layer, false);
    copy->transform()->SetPosition(position);
    copy->transform()->SetLocalScale({1, 1, 1});
    return copy;
}

Engine::Task<> GameBoardAnim::PlayMergeAnim(Engine::Ref<MahjongItem> item1, Engine::Ref<MahjongItem> item2, int score,
                                            int combo, int order, bool perfect, std::function<void()> comboCallback)
{
    if (!margeAnim || !animLayer1 || !item1 || !item2)
        co_return;
    MahjongMergeAnim* merge = Engine::Object::Instantiate(margeAnim.Get(), animLayer1.Get(), false);
    merge->transform()->SetLocalScale({1, 1, 1});
    // The callback can outlive this component, so it holds a Ref and tests it instead of using a
    // bare this.
    Engine::Ref<GameBoardAnim> self = this;
    std::function<void(Engine::Vector3)> onMeet = [self, score, combo](Engine::Vector3 position)
    {
        if (self)
            self->OnMeet(position, score, combo);
    };
    // g++ 12 destroys owning temporaries of a co_await operand twice: the task is made beforehand.
    Engine::Task<Engine::Vector3> merged = merge->PlayMergeAnim(std::move(item1), std::move(item2), order, perfect,
                                                                std::move(comboCallback), std::move(onMeet));
    co_await merged;
}

void GameBoardAnim::OnMeet(Engine::Vector3 position, int score, int combo)
{
    PlayMergeAnim(position, combo);
    // Combos 5, 10, 15 and so on get the combo haptic, the same steps that carry an encouragement
    // word.
    if (combo % 5 == 0)
        VibrateHelper::ComboVibrate();
    else
        VibrateHelper::MergeVibrate();
    PlayAddScoreAnim(position, score, combo).Forget();
}

// The burst is the same for every combo.
void GameBoardAnim::PlayMergeAnim(Engine::Vector3 pos, int /*combo*/)
{
    // The names are close: mergeAnim is this burst, margeAnim the effect that carries the tiles.
    if (!mergeAnim || !animLayer2)
        return;
    Engine::GameObject* burst = Engine::Object::Instantiate(mergeAnim.Get(), animLayer2.Get(), false);
    burst->transform()->SetPosition(pos);
    // Setting the world position fixes all three axes, so the local z is replaced afterwards, with
    // x and y kept.
    Engine::Vector3 local = burst->transform()->localPosition();
    local.z = kBurstZ;
    burst->transform()->SetLocalPosition(local);
    Engine::Object::Destroy(burst, kBurstSeconds);
}

Engine::Task<> GameBoardAnim::PlayAddScoreAnim(Engine::Vector3 pos, int score, int combo)
{
    MahjongAddScoreAnim* anim = CopyAt(addScoreAnim.Get(), animLayer2.Get(), pos);
    if (!anim)
        co_return;
    // PlayScoreAnim moves the float only in y, so the x limited here holds until it disappears.
    ClampLocalX(anim->transform(), kScoreClampX);
    anim->PlayScoreAnim(score, combo).Forget();
}

Engine::Task<> GameBoardAnim::PlayMahjongMinusScoreAnim(Engine::Ref<MahjongItem> item, int score, std::int64_t now)
{
    if (!item)
        co_return;
    // Only an untouchable tile takes over the record. Pressing the same tile again first removes
    // its own running lock animation.
    if (!item->Touchable())
    {
        if (_lastLockAnimItem)
            _lastLockAnimItem->RemoveLockAnim();
        _lastLockAnimItem = item;
    }
    // Read before ShowLockedState, so nothing that call changes can affect the answer.
    const bool deduction = item->IsDeduction(now);
    item->ShowLockedState(now);
    if (deduction && CurrentLevel() >= kMinusScoreLevel)
        if (MahjongMinusScoreAnim* minus =
                CopyAt(minusScoreAnim.Get(), animLayer2.Get(), item->transform()->position()))
            co_await minus->PlayScoreAnim(score);
    // Reached only after the minus float has ended, if one was played. Removing the old message
    // before a new one is made keeps at most one tracked on screen.
    if (_lockedAnim)
        Engine::Object::Destroy(_lockedAnim->gameObject());
    _lockedAnim = nullptr;
    // The tile is tested again because it may have been destroyed during the wait above.
    if (CurrentLevel() >= kMinusScoreLevel || !item)
        co_return;
    MahjongLockedAnim* message = CopyAt(lockedAnim.Get(), animLayer2.Get(), item->transform()->position());
    if (!message)
        co_return;
    ClampLocalX(message->transform(), kLockClampX);
    _lockedAnim = message;
    message
        ->PlayLockedAnim(Lumo::I18NMgr::S()->GetCurrentLanguageStr(item->LockedTop() ? "Toast_Locked_Top"
                                                                                     : "Toast_Locked_Left_Right"))
        .Forget();
}

void GameBoardAnim::FixAddScore()
{
    if (!addScoreAnim || !animLayer2)
        return;
    MahjongAddScoreAnim* copy = Engine::Object::Instantiate(addScoreAnim.Get(), animLayer2.Get(), false);
    // Parked far off to the left; PlayScoreAnim, which would destroy the copy, is not started on
    // it.
    copy->transform()->SetLocalPosition({-10000, 0, 0});
}

} // namespace MainGame
