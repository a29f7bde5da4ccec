#pragma once
// The orthographic camera the UI (and the few world-space objects) are seen through.
// It looks along +z from its transform's position and ignores the transform's rotation and scale: the game only
// ever moves its cameras. orthographicSize is half the view height in world units, so one world unit covers
// Screen::height() / (2 * orthographicSize) pixels. Screen points have their origin at the bottom-left of the
// screen; a screen point's z is its distance in front of the camera.
// cullingMask is the set of layers (bit per GameObject layer) the camera draws; a camera-space canvas whose object
// is on another layer is not drawn.
#include "Engine/Core/Behaviour.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Reflection/Reflect.h"

namespace Engine
{

class Camera final : public Behaviour
{
    ENGINE_COMPONENT(Camera, m_OrthographicSize, m_Depth, m_CullingMask)

public:
    static constexpr const char* kMainCameraName = "Main Camera";
    // The scene's main camera: the first enabled camera on an active object named kMainCameraName (cameras carry
    // no tags); nullptr when there is none.
    static Camera* main();

    float orthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float value) { m_OrthographicSize = value; }
    // Cameras with a lower depth draw first.
    float depth() const { return m_Depth; }
    void SetDepth(float value) { m_Depth = value; }
    int cullingMask() const { return m_CullingMask; }
    void SetCullingMask(int value) { m_CullingMask = value; }
    bool Renders(int layer) const { return layer >= 0 && layer < 32 && (m_CullingMask & (1 << layer)) != 0; }

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Viewport points run from (0, 0) at the bottom-left to (1, 1) at the top-right.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

private:
    float m_OrthographicSize = 5.0f;
    float m_Depth = 0.0f;
    int m_CullingMask = -1;
};

} // namespace Engine
