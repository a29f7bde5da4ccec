/*
 * Measures the popup with a centred pivot at the pointer, then picks the final pivot from the
 * screen half and the room left in the parent. Without a root or a UI camera nothing is touched.
 */
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/PositionAdjuster.h"

#include "Engine/Core/Input.h"
#include "Engine/Tween/TweenShortcuts.h"
#include "Engine/Tween/Tweens.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"

namespace Lumo
{

void PositionAdjuster::AdjustPosition()
{
    Engine::RectTransform* root = m_Root.Get();
    UIRoot* uiRoot = UIMgr::S()->uiRoot();
    Engine::Camera* camera = uiRoot ? uiRoot->uiCamera() : nullptr;
    if (!root || !camera)
        return;
    // A scale tween left from an earlier opening would overwrite the scale set here.
    Engine::Tweens::Kill(root);
    root->SetLocalScale({1, 1, 1});
    root->SetPivot(m_CenterVec);
    const Engine::Vector3 pointer = Engine::Input::mousePosition();
    root->SetPosition(camera->ScreenToWorldPoint(pointer));
    const Engine::Vector3 local = root->localPosition();
    const Engine::Vector3 placed{local.x + m_Offset.x, local.y + m_Offset.y, 0.0f};
    root->SetLocalPosition(placed);

    const Engine::Vector3 viewport = camera->WorldToViewportPoint(root->position());
    const Engine::Rect rect = root->rect();
    const Engine::Rect parent = m_ParentRect ? m_ParentRect->rect() : Engine::Rect{};
    const bool fitsLeft = root->offsetMin().x - rect.width / 2 >= parent.xMin();
    const bool fitsBelow = root->offsetMin().y - rect.height / 2 >= parent.yMin();
    // With room on the left, a pointer at viewport (0.8, 0.3) gives pivot (1, 0), so the popup
    // opens left and up.
    root->SetPivot({viewport.x > 0.5f && fitsLeft ? 1.0f : 0.0f, viewport.y > 0.5f && fitsBelow ? 1.0f : 0.0f});
    // Set again after the pivot change, so that the new pivot sits on the placed point.
    root->SetLocalPosition(placed);
    if (m_AnimTime > 0.0f)
    {
        root->SetLocalScale({0, 0, 0});
        Engine::DoScale(root, 1.0f, m_AnimTime).SetEase(m_AnimEase);
    }
}

} // namespace Lumo
