#pragma once
// A canvas: the root of a UI tree, or a nested canvas inside another one.
// - A root canvas (no enabled canvas above it) is sized to the screen before input is processed and before layout,
//   every frame: its rect is Screen / scaleFactor (scaleFactor from an enabled CanvasScaler on the same object,
//   else the value set here). Screen-space overlay puts the rect's centre at the screen's centre with world units
//   equal to pixels; screen-space camera puts it planeDistance in front of worldCamera, scaled to fill its view
//   (without a camera it behaves as overlay).
// - Drawing and hit testing go canvas by canvas, back to front: camera canvases (by camera depth) before overlay
//   ones, then by sorting layer, sorting order and hierarchy order. A nested canvas with overrideSorting sorts on
//   its own by its order; a nested canvas without it draws inline, in hierarchy order, as part of its parent. A
//   disabled Canvas component leaves its children to the canvas above it, as if it were not there.
// - Clipping by masks above a nested override canvas does not reach into it (it draws separately); canvas-group
//   alpha and raycast blocking do.
// - pixelPerfect is stored for scripts; positions are not snapped.
// Enabled canvases are listed in enabling order; the list holds Refs and is emptied by World::Reset.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Camera.h"

#include <string>
#include <vector>

namespace Engine
{

enum class RenderMode
{
    ScreenSpaceOverlay,
    ScreenSpaceCamera,
};
ENGINE_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera)

class Canvas final : public MonoBehaviour
{
    ENGINE_COMPONENT(Canvas, m_RenderMode, m_Camera, m_PlaneDistance, m_OverrideSorting, m_SortingOrder,
                     m_SortingLayerName, m_PixelPerfect, m_ScaleFactor)

public:
    RenderMode renderMode() const { return m_RenderMode; }
    void SetRenderMode(RenderMode value);
    Camera* worldCamera() const { return m_Camera.Get(); }
    void SetWorldCamera(Camera* value);
    float planeDistance() const { return m_PlaneDistance; }
    void SetPlaneDistance(float value);
    bool overrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool value) { m_OverrideSorting = value; }
    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int value) { m_SortingOrder = value; }
    const std::string& sortingLayerName() const { return m_SortingLayerName; }
    void SetSortingLayerName(std::string value) { m_SortingLayerName = std::move(value); }
    int sortingLayerValue() const;
    bool pixelPerfect() const { return m_PixelPerfect; }
    void SetPixelPerfect(bool value) { m_PixelPerfect = value; }

    // Canvas units to screen pixels (a root canvas's own scale).
    float scaleFactor() const { return m_ScaleFactor; }
    void SetScaleFactor(float value);
    // Sprite pixels per canvas unit at scale 1 (from the scaler); images divide sprite sizes by it.
    float referencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }

    // No enabled canvas above this one.
    bool isRootCanvas() const;
    // The top-most enabled canvas of this tree (this one for a root canvas).
    Canvas* rootCanvas() const;
    // The camera the canvas is seen through: the root canvas's worldCamera in camera mode, else nullptr.
    Camera* eventCamera() const;

    // Sizes the rect of a root canvas from the screen and its scaler (see above); nothing for nested canvases.
    void UpdateRootRect();

    // Enabled canvases in hierarchy trees that are active, in the order they were enabled.
    static std::vector<Canvas*> allCanvases();
    // Runs what the UI phase runs before drawing (canvas sizes, control states, layout) at once.
    static void ForceUpdateCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> m_Camera;
    float m_PlaneDistance = 100.0f;
    bool m_OverrideSorting = false;
    int m_SortingOrder = 0;
    std::string m_SortingLayerName = "Default";
    bool m_PixelPerfect = false;
    float m_ScaleFactor = 1.0f;
    float m_ReferencePixelsPerUnit = 100.0f;
};

} // namespace Engine
