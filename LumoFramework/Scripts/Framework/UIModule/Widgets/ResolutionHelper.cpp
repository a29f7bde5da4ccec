/*
 * Takes the canvas scaler and the root rectangle once at singleton start, then works out the
 * factors afresh on each call, so a later change of canvas size is picked up.
 */
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/ResolutionHelper.h"

#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"

#include <algorithm>

namespace Lumo
{

void ResolutionHelper::OnSingletonInit()
{
    UIRoot* root = UIMgr::S()->uiRoot();
    if (!root)
        return;
    m_CanvasScaler = root->canvasScaler();
    if (Engine::Canvas* canvas = root->rootCanvas())
        m_RootRect = dynamic_cast<Engine::RectTransform*>(canvas->transform());
}

Engine::Vector2 ResolutionHelper::Factors(ResolutionMode mode) const
{
    const Engine::CanvasScaler* scaler = m_CanvasScaler.Get();
    const Engine::RectTransform* rect = m_RootRect.Get();
    if (!scaler || !rect)
        return {1, 1};
    const Engine::Vector2 reference = scaler->referenceResolution();
    // A reference of 1920 x 1080 on a 2160 x 1080 root gives (1.125, 1), or (1, 1) with KeepRatio.
    // A reference side of 0 would divide by zero, so that axis stays at 1.
    float sx = reference.x > 0 ? rect->rect().width / reference.x : 1.0f;
    float sy = reference.y > 0 ? rect->rect().height / reference.y : 1.0f;
    if (mode == ResolutionMode::KeepRatio)
        sx = sy = std::min(sx, sy);
    return {sx, sy};
}

Engine::Vector3 ResolutionHelper::TranslateScale(Engine::Vector3 scale, ResolutionMode mode) const
{
    const Engine::Vector2 f = Factors(mode);
    return {scale.x * f.x, scale.y * f.y, 0.0f};
}

// Multiplies the target's current scale and position, so a second call on the same target applies
// the factors again: 1.125 becomes about 1.27.
void ResolutionHelper::AdapterResolution(Engine::RectTransform* target, ResolutionMode mode) const
{
    if (!target)
        return;
    const Engine::Vector2 f = Factors(mode);
    const Engine::Vector3 s = target->localScale();
    target->SetLocalScale({s.x * f.x, s.y * f.y, s.z});
    const Engine::Vector2 p = target->anchoredPosition();
    target->SetAnchoredPosition({p.x * f.x, p.y * f.y});
}

} // namespace Lumo
