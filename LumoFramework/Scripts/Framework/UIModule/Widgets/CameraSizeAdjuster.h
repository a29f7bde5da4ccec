#pragma once
// Sets an orthographic camera's size when created so that a reference resolution fits the screen by height (or by
// width), widening or heightening the view when the other side would be cut.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Camera.h"

namespace Lumo
{

enum class MatchMode
{
    Width = 0,
    Height = 1,
};

class CameraSizeAdjuster : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(CameraSizeAdjuster, m_ReferenceResolution, m_NeedFit, m_ReferencePixelsPerUnit, m_Camera)

public:
    void Awake() override;
    static float OrthographicSize(Engine::Vector2 reference, float pixelsPerUnit, MatchMode mode, bool fit,
                                  float screenWidth, float screenHeight);

    Engine::Vector2 m_ReferenceResolution{1080, 1920};
    MatchMode m_MatchMode = MatchMode::Height;
    bool m_NeedFit = true;
    float m_ReferencePixelsPerUnit = 100.0f;
    Engine::Ref<Engine::Camera> m_Camera;
};

} // namespace Lumo
