/*
 * Runs the joint effect of two matched tiles as one coroutine. PlayMergeAnim first centres its own
 * node between the tiles, then adopts them and sorts them into left and right, and from there
 * awaits their turn, move and hide steps in sequence. The tiles are held by refs that are tested
 * again after waits, since a tile can go away while the coroutine is suspended.
 */
#include "GameScripts/UIModule/Components/Game/Anim/MahjongMergeAnim.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Tasks/Tasks.h"
#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/Helper/AudioHelper.h"

#include <cmath>
#include <limits>
#include <utility>

namespace MainGame
{

namespace
{

// Equal up to a millionth of the larger magnitude, or to a few times the smallest positive float.
bool Approximately(float a, float b)
{
    // The floor is needed because the comparison is strict: for 0 and 0 the relative bound is 0,
    // and 0 < 0 would call them different. For 100 and 100.00005 the bound is 0.0001, so they
    // count as equal.
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::min() * 8);
}

} // namespace

std::string MahjongMergeAnim::MatchSound()
{
    // Group 1 and any value outside 2 to 4 take the default, so the result is never an empty name.
    switch (ABTestMgr::S()->GetABTestGroup("TEST_Voice_Eliminate"))
    {
    case 2:
        return "mahjong_match";
    case 3:
        return "mahjong_match_2";
    case 4:
        return "mahjong_match_3";
    default:
        return "mahjong_match_sd4";
    }
}

// Tiles returned to the pool by a board teardown meanwhile end the effect early; their refs say so.
Engine::Task<Engine::Vector3> MahjongMergeAnim::PlayMergeAnim(Engine::Ref<MahjongItem> item1,
                                                              Engine::Ref<MahjongItem> item2, int order, bool perfect,
                                                              std::function<void()> comboCallback,
                                                              std::function<void(Engine::Vector3)> callback)
{
    // The node has to move before InitMahjong makes the tiles its children; moving it afterwards
    // would drag them along.
    InitPosition(*item1, *item2);
    const Pair pair = InitMahjong(item1, item2, order);
    co_await pair.left->ShowTurn();
    if (pair.right)
        co_await pair.right->ShowTurn();
    if (!pair.left || !pair.right)
        co_return transform()->position();
    pair.left->ShowMergeState();
    pair.right->ShowMergeState();
    // The left move is started without waiting and the right one is awaited, so both run together
    // and the right one sets the pace for the steps below.
    pair.left->PlayMergeMoveAnim(true, pair.center, perfect).Forget();
    co_await pair.right->PlayMergeMoveAnim(false, pair.center, perfect);
    if (callback)
        callback(transform()->position());
    AudioHelper::S()->PlaySoundShoot(MatchSound());
    for (const Engine::Ref<MahjongItem>& item : {pair.left, pair.right})
        if (item)
            item->PlayMergeHideAnim().Forget();
    if (comboCallback)
        comboCallback();
    Engine::Tasks::WaitAwaiter delay = Engine::Tasks::Delay(kDestroyDelay);
    co_await delay;
    for (const Engine::Ref<MahjongItem>& item : {pair.left, pair.right})
        if (item)
            item->DoDestroy();
    // Read before Destroy, while the transform still belongs to a live object.
    const Engine::Vector3 position = transform()->position();
    Engine::Object::Destroy(gameObject());
    co_return position;
}

void MahjongMergeAnim::InitPosition(const MahjongItem& item1, const MahjongItem& item2)
{
    // World positions are averaged here because the tiles may still have different parents, such
    // as two layer nodes.
    transform()->SetPosition((item1.transform()->position() + item2.transform()->position()) * 0.5f);
}

MahjongMergeAnim::Pair MahjongMergeAnim::InitMahjong(Engine::Ref<MahjongItem> item1, Engine::Ref<MahjongItem> item2,
                                                     int order)
{
    for (MahjongItem* item : {item1.Get(), item2.Get()})
    {
        // Keeping the world position gives each tile a new local position under this node, which
        // the left and right test below reads.
        item->transform()->SetParent(transform(), true);
        item->UpdateMoveOrder(order);
    }
    Engine::Vector3 a = item1->transform()->localPosition();
    Engine::Vector3 d = item2->transform()->localPosition();
    // The tolerance keeps a vertical pair in the order given, so rounding noise in x cannot swap
    // it. With x at 30 and -30 the items and their positions are swapped together, and the second
    // tile becomes the left one.
    if (!Approximately(a.x, d.x) && a.x > d.x)
    {
        std::swap(item1, item2);
        std::swap(a, d);
    }
    item1->transform()->SetSiblingIndex(0);
    item2->transform()->SetSiblingIndex(1);
    return {item1, item2, (a + d) * 0.5f};
}

} // namespace MainGame
