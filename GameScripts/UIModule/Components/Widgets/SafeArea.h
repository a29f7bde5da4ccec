#pragma once
// Keeps its rectangle's top edge below the device's notch or status bar: the unsafe strip at the top of the screen,
// in UI units, plus `m_SafeAreaTopOffset`; the bottom edge sits `m_SafeAreaBottomOffset` above its anchors. Set
// once, when the object is created.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Math/Rect.h"
#include "Engine/Reflection/Reflect.h"

namespace MainGame
{

class SafeArea : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(SafeArea, m_SafeAreaTopOffset, m_SafeAreaBottomOffset)

public:
    float m_SafeAreaTopOffset = 0.0f;
    float m_SafeAreaBottomOffset = 0.0f;

    // The top edge's offset from its anchors for a screen `screenHeight` pixels high with safe area `area`.
    static float TopOffset(float screenHeight, Engine::Rect area, float scaleFactor, float extra);

protected:
    void Awake() override;
};

} // namespace MainGame
