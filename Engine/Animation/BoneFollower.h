// Keeps its object on a bone of a SkeletonGraphic, in LateUpdate (after the animation advanced in Update).
// Only x and y follow the bone; the object's own z is kept. A follower bound to a missing bone, or to no graphic,
// stays where it is; SetBone and Initialize re-validate the binding.
#pragma once

#include "Engine/Animation/SkeletonGraphic.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"

#include <string>
#include <string_view>

namespace Engine
{

class BoneFollower final : public MonoBehaviour
{
    ENGINE_COMPONENT(BoneFollower, skeletonGraphic, boneName)

public:
    Ref<SkeletonGraphic> skeletonGraphic;
    std::string boneName;

    // False (and not following) when the graphic has no such bone.
    bool SetBone(std::string_view name);
    void Initialize();
    bool valid() const { return m_Valid; }
    // Moves the object onto the bone now.
    void Follow();

protected:
    void Awake() override { Initialize(); }
    void LateUpdate() override { Follow(); }

private:
    bool m_Valid = false;
};

} // namespace Engine
