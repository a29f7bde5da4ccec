#pragma once
// Places a popup at the current pointer position, turning its pivot so that it opens towards the screen's middle
// and stays inside its parent, then pops it in.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tween/Ease.h"

namespace Lumo
{

class PositionAdjuster : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(PositionAdjuster, m_Root, m_Offset, m_AnimTime)

public:
    void Awake() override { m_ParentRect = dynamic_cast<Engine::RectTransform*>(transform()); }
    void AdjustPosition();

    Engine::Ref<Engine::RectTransform> m_Root;
    Engine::Vector2 m_Offset;
    float m_AnimTime = 0.2f;
    Engine::Ease m_AnimEase = Engine::Ease::OutQuint;
    Engine::Vector2 m_CenterVec{0.5f, 0.5f};

private:
    Engine::Ref<Engine::RectTransform> m_ParentRect;
};

} // namespace Lumo
