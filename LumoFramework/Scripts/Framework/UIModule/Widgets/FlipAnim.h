#pragma once
// A two-page flip: the front page folds to nothing along x, then the back page unfolds, and the two swap roles.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tween/Ease.h"

namespace Lumo
{

class FlipAnim : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(FlipAnim, m_FrontPage, m_BackPage)

public:
    void FlipPage(Engine::Ease ease, float duration = 0.3f);
    void FlipPage() { FlipPage(Engine::Ease::Unset); }

    Engine::Ref<Engine::Transform> m_FrontPage;
    Engine::Ref<Engine::Transform> m_BackPage;
};

} // namespace Lumo
