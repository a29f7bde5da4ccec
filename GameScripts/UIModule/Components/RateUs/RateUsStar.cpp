/*
 * Start shows the normal sprite and turns button clicks into an event carrying the id. UpdateStar
 * compares ids: with 3 picked, ids up to 3 get the select sprite and star 3 alone grows to 1.2 and
 * back in 0.2 s.
 */
#include "GameScripts/UIModule/Components/RateUs/RateUsStar.h"

#include "Engine/Core/Transform.h"
#include "Engine/Tween/TweenShortcuts.h"

namespace MainGame
{

void RateUsStar::Start()
{
    if (star)
        star->SetSprite(normal.Get());
    transform()->SetLocalScale(Engine::Vector3::one());
    if (button)
        button->AddListener([this] { OnRateUsStarClick.Invoke(id); });
}

void RateUsStar::UpdateStar(int selectId)
{
    if (star)
        star->SetSprite(id <= selectId ? select.Get() : normal.Get());
    Engine::Transform* node = transform();
    // Ends a pulse still running from an earlier pick, so the scale reset below holds.
    Engine::DoKill(node);
    node->SetLocalScale(Engine::Vector3::one());
    if (id != selectId)
        return;
    Engine::Ref<Engine::Transform> pulsed(node);
    Engine::DoScale(node, kPulseScale, kPulseSeconds)
        .OnComplete(
            [pulsed]
            {
                if (pulsed)
                    Engine::DoScale(pulsed.Get(), 1.0f, kPulseSeconds);
            });
}

} // namespace MainGame
