/*
 * Builds scale tweens as sequences and keeps a static registry of named ones. Each Play method
 * takes the local scale at the moment of the call as its base, so the transform should be at rest
 * then. The Play methods don't register anything: a caller that wants one tween per name passes
 * the result to playTweenToTarget.
 */
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/BubbleAnim.h"

#include "Engine/Tween/TweenShortcuts.h"
#include "Engine/Tween/Tweens.h"

#include <cmath>
#include <fmt/format.h>
#include <memory>
#include <numbers>

namespace Lumo
{

namespace
{

// PlayBubbleAction's inner tweens drive plain floats, so without this target nothing would tie its
// sequence to the transform it scales.
Engine::Sequence TargetedSequence(Engine::Transform* transform)
{
    Engine::Sequence sequence = Engine::Tweens::NewSequence();
    sequence.SetTarget(Engine::Ref<Engine::Object>(transform));
    return sequence;
}

} // namespace

std::unordered_map<std::string, Engine::Tween>& BubbleAnim::allTweenMap()
{
    // Built on first use; 50 is the initial bucket count and not a limit.
    static std::unordered_map<std::string, Engine::Tween> map(50);
    return map;
}

Engine::Sequence BubbleAnim::PlayPopAction(Engine::Transform* transform, float duration)
{
    // Read before any tween runs, as the second step returns to it: from scale 1 with duration
    // 0.5, it reaches 1.2 at 0.3 s and 1 again at 0.5 s.
    const Engine::Vector3 scale = transform->localScale();
    return TargetedSequence(transform)
        .Append(Engine::DoScale(transform, scale * 1.2f, 0.6f * duration))
        .Append(Engine::DoScale(transform, scale, 0.4f * duration));
}

Engine::Sequence BubbleAnim::PlayBubbleAction(Engine::Transform* transform, float duration, float circle, int loop)
{
    // The getters, setters and update callback share this state by shared_ptr, so it outlives this
    // call for as long as the tweens hold them.
    auto wrap = std::make_shared<QelScaleWrap>();
    wrap->m_Transfrom = transform;
    wrap->m_DefaultScale = transform->localScale();
    Engine::Tween phase =
        Engine::Tweens::To<float>([wrap] { return wrap->m_T.value(); }, [wrap](float v) { wrap->m_T.SetValue(v); },
                                  circle * std::numbers::pi_v<float>, duration);
    Engine::Tween progress = Engine::Tweens::To<float>([wrap] { return wrap->m_Schedule; },
                                                       [wrap](float v) { wrap->m_Schedule = v; }, 1.0f, duration);
    // Join runs the progress beside the phase instead of after it, so both end together and the
    // update callback sees matching values.
    return TargetedSequence(transform)
        .Append(phase)
        .Join(progress)
        .SetLoops(loop, Engine::LoopType::Restart)
        .OnUpdate(
            [wrap]
            {
                Engine::Transform* target = wrap->m_Transfrom.Get();
                if (!target)
                    return;
                // At phase pi/2 and progress 0.25 this is 1 x 0.1 x 0.75 = 0.075, so scale 1
                // becomes x 1.075, y 0.925. It is 0 at both ends, whatever `circle` is, so a
                // restart doesn't jump.
                const float d = std::sin(wrap->m_T.value()) * 0.1f * (1.0f - wrap->m_Schedule);
                const Engine::Vector3 s = wrap->m_DefaultScale;
                target->SetLocalScale({s.x + d, s.y - d, s.z});
            });
}

Engine::Sequence BubbleAnim::PlayBubbleAction2(Engine::Transform* transform, float duration, float delay, int loop)
{
    const Engine::Vector3 scale = transform->localScale();
    Engine::Sequence sequence = TargetedSequence(transform);
    // The wait is part of the sequence, so each loop repeats it: delay 1 and duration 0.5 make a
    // round of 2 s.
    if (delay > 0.0f)
        sequence.AppendInterval(delay);
    // The elastic ease's amplitude of 0.1 is below 1, where the classic formula uses 1.
    sequence.Append(Engine::DoScale(transform, scale * 1.1f, duration).SetEase(Engine::Ease::OutElastic))
        .Append(Engine::DoScale(transform, scale, duration).SetEase(Engine::Ease::OutElastic))
        .SetLoops(loop, Engine::LoopType::Restart)
        .SetEase(Engine::Ease::Linear);
    return sequence;
}

Engine::Sequence BubbleAnim::PlayBreathEffect(Engine::Transform* transform, float duration, int loop)
{
    const Engine::Vector3 scale = transform->localScale();
    // Each round ends at 0.9 x the base, so starting there keeps restarts smooth. The original
    // scale is not restored, and a second call would take the shrunken one as its base.
    transform->SetLocalScale(scale * 0.9f);
    return TargetedSequence(transform)
        .Append(Engine::DoScale(transform, scale * 1.1f, duration).SetEase(Engine::Ease::InOutSine))
        .AppendInterval(0.2f * duration)
        .Append(Engine::DoScale(transform, scale * 0.9f, duration).SetEase(Engine::Ease::InOutSine))
        .SetLoops(loop, Engine::LoopType::Restart)
        .SetEase(Engine::Ease::Linear);
}

// With a null object the tween is left unregistered but is not stopped.
void BubbleAnim::playTweenToTarget(Engine::GameObject* obj, const Engine::Tween& tween, const std::string& name,
                                   bool complate)
{
    if (!obj)
        return;
    const std::string key = fmt::format("{0}-{1}", obj->GetInstanceID(), name);
    auto& map = allTweenMap();
    if (auto it = map.find(key); it != map.end())
    {
        if (it->second.IsActive() && !it->second.IsComplete())
        {
            // Completing jumps the old tween to its end value, while killing leaves the object as
            // it is at that moment.
            if (complate)
                it->second.Complete();
            else
                it->second.Kill();
        }
        // emplace doesn't overwrite an existing key, so the old entry has to go first.
        map.erase(it);
    }
    map.emplace(key, tween);
}

} // namespace Lumo
