/*
 * Keeps particle effects inside a UI rectangle by sending its bounds to their materials every
 * frame. Refresh projects the object's position to the screen and back onto the root canvas, adds
 * its own rectangle, and passes the scaled result to the renderers.
 */
#include "LumoFramework/Scripts/Framework/UIModule/EffectMask.h"

#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransformUtility.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIRoot.h"

namespace Lumo
{

namespace
{
constexpr float kCanvasUnitsPerWorldUnit = 100;
} // namespace

void EffectMask::Update()
{
    Refresh();
}

void EffectMask::Refresh()
{
    const UIMgr* mgr = UIMgr::Instance();
    const UIRoot* uiRoot = mgr ? mgr->uiRoot() : nullptr;
    const Engine::Canvas* root = uiRoot ? uiRoot->rootCanvas() : nullptr;
    const auto* rootRect = root ? dynamic_cast<const Engine::RectTransform*>(root->transform()) : nullptr;
    if (!rootRect)
    {
        return;
    }
    // Both conversions must use the same camera, or the point would not land back under the
    // object.
    const Engine::Camera* camera = uiRoot->uiCamera();
    const Engine::Vector2 screen = Engine::RectTransformUtility::WorldToScreenPoint(camera, transform()->position());
    Engine::Vector2 local;
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rootRect, screen, camera, local))
    {
        return;
    }
    const auto* own = dynamic_cast<const Engine::RectTransform*>(transform());
    const Engine::Rect rect = own ? own->rect() : Engine::Rect();
    // The rectangle is relative to the pivot. A centred 200 by 100 rectangle at local (50, 20)
    // gives x from -50 to 150 and y from -30 to 70, sent as -0.5 to 1.5 and -0.3 to 0.7.
    minX = local.x + rect.x;
    minY = local.y + rect.y;
    maxX = minX + rect.width;
    maxY = minY + rect.height;
    // Looked up on each refresh, so effects added later also receive the bounds.
    for (Engine::ParticleSystem* system : GetComponentsInChildren<Engine::ParticleSystem>())
    {
        if (Engine::ParticleSystemRenderer* renderer = system->renderer())
        {
            renderer->SetMaterialFloat("_MinX", minX / kCanvasUnitsPerWorldUnit);
            renderer->SetMaterialFloat("_MinY", minY / kCanvasUnitsPerWorldUnit);
            renderer->SetMaterialFloat("_MaxX", maxX / kCanvasUnitsPerWorldUnit);
            renderer->SetMaterialFloat("_MaxY", maxY / kCanvasUnitsPerWorldUnit);
        }
    }
}

} // namespace Lumo
