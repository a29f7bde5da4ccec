/*
 * Plays, restarts and clears the lock icons' sequence on a tile. Init puts the canvas at the given
 * sorting order and hides the icons; PlayLockAnim builds one independent sequence per icon and
 * stores it in _sequences. Both PlayLockAnim and RemoveLockAnim first go through StopSequences, so
 * two runs do not drive the same icon at once.
 */
#include "GameScripts/UIModule/Components/Game/MahjongLockAnim.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Tween/TweenShortcuts.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/UITweenShortcuts.h"

namespace MainGame
{

namespace
{

void HideIcon(Engine::Image& icon)
{
    icon.gameObject()->SetActive(false);
    icon.transform()->SetLocalScale(Engine::Vector3::zero());
    icon.SetColor({1, 1, 1, 0});
}

} // namespace

void MahjongLockAnim::Init(int order)
{
    if (canvas)
    {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(order);
    }
    for (const auto& icon : locks)
        if (icon)
            HideIcon(*icon);
}

void MahjongLockAnim::PlayLockAnim()
{
    // A repeated call restarts the animation instead of stacking a second sequence on the same
    // icons.
    StopSequences();
    for (const auto& ref : locks)
    {
        if (!ref)
            continue;
        Engine::Image* icon = ref.Get();
        Engine::Transform* node = icon->transform();
        // Scale, alpha and rotation are all reset, because an interrupted run may have left the
        // icon half grown, half faded or tilted.
        node->SetLocalScale(Engine::Vector3::zero());
        icon->SetColor({1, 1, 1, 0});
        node->SetLocalEulerAngles(Engine::Vector3::zero());
        icon->gameObject()->SetActive(true);
        // The callback holds this reference and tests it, since the icon may be gone by the time
        // the sequence completes.
        Engine::Ref<Engine::Image> keep = ref;
        Engine::Sequence sequence = Engine::Tweens::NewSequence();
        sequence.Append(Engine::DoScale(node, 1.0f, 0.2f))
            .Join(Engine::DoFade(icon, 1.0f, 0.2f))
            .Append(Engine::DoLocalRotate(node, {0, 0, 8}, 0.01f))
            .Append(Engine::DoLocalRotate(node, {0, 0, -8}, 0.2f))
            .Append(Engine::DoLocalRotate(node, {0, 0, 8}, 0.2f))
            .Append(Engine::DoLocalRotate(node, {0, 0, -8}, 0.2f))
            .Append(Engine::DoLocalRotate(node, {0, 0, 0}, 0.1f))
            .Append(Engine::DoScale(node, 0.0f, 0.2f))
            .Join(Engine::DoFade(icon, 0.0f, 0.2f))
            .OnComplete(
                [keep]
                {
                    if (keep)
                        keep->gameObject()->SetActive(false);
                });
        sequence.SetLink(Engine::Ref<Engine::Object>(icon));
        _sequences.push_back(sequence);
    }
}

void MahjongLockAnim::RemoveLockAnim()
{
    StopSequences();
    for (const auto& icon : locks)
        if (icon)
            icon->gameObject()->SetActive(false);
}

void MahjongLockAnim::StopSequences()
{
    for (Engine::Sequence& sequence : _sequences)
        sequence.Kill();
    _sequences.clear();
}

} // namespace MainGame
