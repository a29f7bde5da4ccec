/*
 * Keeps the list of enabled canvases and fits each root canvas to the screen. Enabling a canvas
 * installs the UI system, lists the canvas and sizes it; setters that affect the fit call
 * UpdateRootRect again, which leaves disabled and nested canvases alone.
 */
#include "Engine/UI/Canvas.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/World.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/SortingLayer.h"
#include "Engine/UI/UICast.h"
#include "Engine/UI/UISystem.h"

#include <algorithm>

namespace Engine
{

namespace
{

std::vector<Ref<Canvas>>& Registry()
{
    // The reset handler is registered once, when the list is first used. The list is allocated and
    // never freed, so it stays usable during program shutdown.
    static std::vector<Ref<Canvas>>* registry = []
    {
        World::RegisterReset("Engine.UI.Canvas", [] { Registry().clear(); });
        return new std::vector<Ref<Canvas>>();
    }();
    return *registry;
}

} // namespace

void Canvas::SetRenderMode(RenderMode value)
{
    m_RenderMode = value;
    UpdateRootRect();
}

void Canvas::SetWorldCamera(Camera* value)
{
    m_Camera = value;
    UpdateRootRect();
}

void Canvas::SetPlaneDistance(float value)
{
    m_PlaneDistance = value;
    UpdateRootRect();
}

void Canvas::SetScaleFactor(float value)
{
    // The floor keeps the factor above zero, since UpdateRootRect divides by it. An enabled scaler
    // replaces this value in the call below if this is a root canvas.
    m_ScaleFactor = Mathf::Max(value, 0.0001f);
    UpdateRootRect();
}

int Canvas::sortingLayerValue() const
{
    return SortingLayer::GetLayerValueFromName(m_SortingLayerName);
}

bool Canvas::isRootCanvas() const
{
    return rootCanvas() == this;
}

Canvas* Canvas::rootCanvas() const
{
    const Canvas* root = this;
    // Goes on to the top without stopping at the first match, so the last canvas found is the
    // highest. Disabled ones are passed over.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* canvas = FindUIComponent<Canvas>(t->gameObject()); canvas && canvas->isActiveAndEnabled())
            root = canvas;
    return const_cast<Canvas*>(root);
}

Camera* Canvas::eventCamera() const
{
    const Canvas* root = rootCanvas();
    return root->m_RenderMode == RenderMode::ScreenSpaceCamera ? root->m_Camera.Get() : nullptr;
}

void Canvas::UpdateRootRect()
{
    if (!isActiveAndEnabled() || !isRootCanvas())
        return;
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
    {
        m_ScaleFactor = Mathf::Max(scaler->ComputeScaleFactor(), 0.0001f);
        m_ReferencePixelsPerUnit = scaler->referencePixelsPerUnit();
    }
    RectTransform* rect = AsRectTransform(transform());
    if (!rect)
        return;
    float width = static_cast<float>(Screen::width());
    float height = static_cast<float>(Screen::height());
    rect->SetAnchorMin(Vector2::zero());
    rect->SetAnchorMax(Vector2::zero());
    rect->SetPivot({0.5f, 0.5f});
    // A 1920 by 1080 screen with a factor of 1.5 gives a rect of 1280 by 720 canvas units, which
    // the scale set below stretches back to the full screen.
    rect->SetSizeDelta({width / m_ScaleFactor, height / m_ScaleFactor});
    rect->SetRotation(Quaternion::identity());
    Camera* camera = m_RenderMode == RenderMode::ScreenSpaceCamera ? m_Camera.Get() : nullptr;
    if (camera)
    {
        // Canvas units to pixels, then pixels to world units. With a factor of 1.5 and 108 pixels
        // per unit, the 1280 wide rect becomes about 17.8 world units, the width the camera sees.
        float scale = m_ScaleFactor / camera->pixelsPerUnit();
        rect->SetLocalScale({scale, scale, scale});
        rect->SetPosition(camera->transform()->position() + Vector3(0.0f, 0.0f, m_PlaneDistance));
    }
    else
    {
        rect->SetLocalScale({m_ScaleFactor, m_ScaleFactor, m_ScaleFactor});
        // The pivot is the rect's middle, so half the screen size centres it.
        rect->SetPosition({width * 0.5f, height * 0.5f, 0.0f});
    }
}

std::vector<Canvas*> Canvas::allCanvases()
{
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& ref : Registry())
        if (Canvas* canvas = ref.Get())
            out.push_back(canvas);
    return out;
}

void Canvas::ForceUpdateCanvases()
{
    UISystem::PrepareFrame(true);
}

void Canvas::OnEnable()
{
    UISystem::EnsureInstalled();
    Registry().emplace_back(this);
    UpdateRootRect();
}

void Canvas::OnDisable()
{
    auto& registry = Registry();
    // Also removes entries whose canvas no longer exists.
    std::erase_if(registry, [this](const Ref<Canvas>& ref) { return ref == this || !ref; });
}

} // namespace Engine
