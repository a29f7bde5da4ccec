/*
 * Checks the bone binding once and caches the result, then copies the bone's position to the
 * object on each Follow.
 */
#include "Engine/Animation/BoneFollower.h"

#include "Engine/Core/Transform.h"

namespace Engine
{

bool BoneFollower::SetBone(std::string_view name)
{
    boneName = std::string(name);
    Initialize();
    return m_Valid;
}

void BoneFollower::Initialize()
{
    const SkeletonGraphic* graphic = skeletonGraphic.Get();
    m_Valid = graphic && graphic->HasBone(boneName);
}

void BoneFollower::Follow()
{
    const SkeletonGraphic* graphic = skeletonGraphic.Get();
    if (!m_Valid || !graphic)
    {
        return;
    }
    const Vector2 bone = graphic->GetBonePosition(boneName);
    // Bone positions are in the graphic's local space, so they go through its transform before
    // being used as a world position.
    const Vector3 world = graphic->transform()->TransformPoint(Vector3(bone.x, bone.y, 0));
    Transform* self = transform();
    self->SetPosition({world.x, world.y, self->position().z});
}

} // namespace Engine
