#pragma once
// The engine's animator plays a single clip, so its controller's clip list is that one clip.
#include "Engine/Animation/Animator.h"

#include <string_view>

namespace Lumo
{

class AnimatorHelper
{
public:
    // The length in seconds of the animator's clip named exactly `name`; 0 when there is none.
    static float GetAnimatorLength(const Engine::Animator* animator, std::string_view name)
    {
        if (!animator || !animator->clip || animator->clip->name() != name)
            return 0.0f;
        return animator->clip->duration();
    }
};

} // namespace Lumo
