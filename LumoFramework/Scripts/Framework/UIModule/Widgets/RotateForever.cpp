/*
 * Tweens a plain angle through one full turn and rebuilds the rotation from the starting one at
 * each step, so rounding errors do not add up over the turns.
 */
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/RotateForever.h"

#include "Engine/Math/Quaternion.h"
#include "Engine/Tween/Tweens.h"

#include <memory>

namespace Lumo
{

void RotateForever::StartAnim(Engine::Transform* target)
{
    if (!target)
        target = transform();
    // OnEnable comes here each time; an older tween would write the same rotation.
    m_Tweener.Kill();
    const Engine::Quaternion start = target->localRotation();
    const Engine::Vector3 axis = y_Axis ? Engine::Vector3{0, 1, 0} : Engine::Vector3{0, 0, 1};
    // The getter and setter outlive this call, so they share the angle on the heap.
    auto angle = std::make_shared<float>(0.0f);
    Engine::Ref<Engine::Transform> ref(target);
    m_Tweener = Engine::Tweens::To<float>([angle] { return *angle; },
                                          [angle, ref, start, axis](float v)
                                          {
                                              *angle = v;
                                              // The tween is linked to this component's object,
                                              // and the target may be another one that is
                                              // destroyed earlier.
                                              if (ref)
                                                  ref->SetLocalRotation(start * Engine::Quaternion::AngleAxis(v, axis));
                                          },
                                          clockwise ? -360.0f : 360.0f, m_Duration)
                    .SetEase(Engine::Ease::Linear)
                    .SetLoops(-1, Engine::LoopType::Restart)
                    .SetTarget(Engine::Ref<Engine::Object>(target))
                    .SetLink(Engine::Ref<Engine::Object>(gameObject()));
}

} // namespace Lumo
