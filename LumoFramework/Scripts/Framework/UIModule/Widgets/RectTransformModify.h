#pragma once
// Fits its own rectangle to locating points: centred between points 0 and 2, sized by their distance.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Reflection/Reflect.h"

#include <span>

namespace Lumo
{

class RectTransformModify : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(RectTransformModify, m_RectTransform)

public:
    void Awake() override;
    // Fewer than 4 points change nothing.
    void SetLocatingPoints(std::span<const Engine::Vector3> points) { SetLocatingPoints(points, {}, {}); }
    void SetLocatingPoints(std::span<const Engine::Vector3> points, Engine::Vector2 sizeOffset,
                           Engine::Vector2 positionOffset);

    Engine::Ref<Engine::RectTransform> m_RectTransform;
};

} // namespace Lumo
