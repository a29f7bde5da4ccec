#pragma once
// The board's effects larger than one tile: the merge of a matched pair with its burst, haptic and rising score,
// and the lock display of a locked press (the minus float from level 10 on, a lock message below). Effect copies
// go under two layers: the merge effects (carrying the tiles) under animLayer1, everything drawn above them under
// animLayer2.
//
// Decisions:
// - The locked press passes the millisecond time the board sampled for its penalty, so the deduction test here
//   and the board's always agree.
// - A tile the effect no longer finds (the board was cleared meanwhile) ends the merge early.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Task.h"
#include "GameScripts/UIModule/Components/Game/Anim/MahjongAddScoreAnim.h"
#include "GameScripts/UIModule/Components/Game/Anim/MahjongLockedAnim.h"
#include "GameScripts/UIModule/Components/Game/Anim/MahjongMergeAnim.h"
#include "GameScripts/UIModule/Components/Game/Anim/MahjongMinusScoreAnim.h"
#include "GameScripts/UIModule/Components/Game/MahjongItem.h"

#include <cstdint>
#include <functional>

namespace MainGame
{

class GameBoardAnim : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(GameBoardAnim, animLayer1, animLayer2, margeAnim, addScoreAnim, minusScoreAnim, lockedAnim,
                     mergeAnim)

public:
    static constexpr float kScoreClampX = 320;
    static constexpr float kLockClampX = 145;
    static constexpr float kBurstSeconds = 1;
    static constexpr float kBurstZ = 300;
    static constexpr int kMinusScoreLevel = 10;

    Engine::Ref<Engine::RectTransform> animLayer1;
    Engine::Ref<Engine::RectTransform> animLayer2;
    Engine::Ref<MahjongMergeAnim> margeAnim;
    Engine::Ref<MahjongAddScoreAnim> addScoreAnim;
    Engine::Ref<MahjongMinusScoreAnim> minusScoreAnim;
    Engine::Ref<MahjongLockedAnim> lockedAnim;
    Engine::Ref<Engine::GameObject> mergeAnim;

    // Ends when the matched tiles are back in the pool. score: the points of this match; combo: the combo after
    // it; order: the sorting order of the board's effects canvas.
    Engine::Task<> PlayMergeAnim(Engine::Ref<MahjongItem> item1, Engine::Ref<MahjongItem> item2, int score, int combo,
                                 int order, bool perfect, std::function<void()> comboCallback);
    // `now`: the millisecond time of the press, as the board sampled it.
    Engine::Task<> PlayMahjongMinusScoreAnim(Engine::Ref<MahjongItem> item, int score, std::int64_t now);
    void FixAddScore();

    MahjongItem* lastLockAnimItem() const { return _lastLockAnimItem.Get(); }
    MahjongLockedAnim* lockedAnimShown() const { return _lockedAnim.Get(); }

private:
    void OnMeet(Engine::Vector3 position, int score, int combo);
    Engine::Task<> PlayAddScoreAnim(Engine::Vector3 pos, int score, int combo);
    void PlayMergeAnim(Engine::Vector3 pos, int combo);
    // A copy of `original` under `layer` at the world position, at scale 1.
    template <class T>
    T* CopyAt(T* original, Engine::RectTransform* layer, Engine::Vector3 position);

    Engine::Ref<MahjongItem> _lastLockAnimItem;
    Engine::Ref<MahjongLockedAnim> _lockedAnim;
};

} // namespace MainGame
