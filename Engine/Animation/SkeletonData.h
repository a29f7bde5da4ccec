// Data of the skeletal-animation stand-in: named animations with durations and bones whose positions may be keyed.
//
// File format (JSON, "*.skel.json"):
//   {
//     "bones": [ {"name": "root", "x": 0, "y": 0},
//                {"name": "txt", "parent": "root", "x": 0, "y": 40} ],
//     "animations": [
//       {"name": "animation", "duration": 1.0,
//        "bones": {"txt": [[0, 0, 40], [0.5, 0, 80], [1.0, 0, 40]]}},   // [time, x, y], local to the parent
//       {"name": "loop", "duration": 2.0}
//     ]
//   }
// A bone's local position is its rest position, or, while an animation keys it, the linear interpolation of its
// keys (clamped outside them). Positions are in the graphic's own units, y up, relative to its pivot. Parents must
// come before their children. Input is bounded (kMaxBones, kMaxAnimations, kMaxKeys) and validated; a bad file
// loads as nothing, with one error line.
#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Math/Vector2.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

struct SkeletonAnimation
{
    struct BoneKey
    {
        float time;
        Vector2 position;
    };
    struct BoneTrack
    {
        int bone;
        std::vector<BoneKey> keys;
    };

    std::string name;
    float duration = 0;
    std::vector<BoneTrack> tracks;
};

class SkeletonData final : public Object
{
public:
    static constexpr int kMaxBones = 256;
    static constexpr int kMaxAnimations = 256;
    static constexpr int kMaxKeys = 4096;

    // nullptr (after logging why) when `json` is not a valid skeleton.
    static std::unique_ptr<SkeletonData> Parse(std::string_view json, std::string name);

    const SkeletonAnimation* FindAnimation(std::string_view name) const;
    // -1 when there is no such bone.
    int FindBone(std::string_view name) const;
    // The bone's position in the graphic's space while `animation` (or nothing) is at `time`.
    Vector2 BonePosition(int bone, const SkeletonAnimation* animation, float time) const;
    const std::vector<SkeletonAnimation>& animations() const { return m_Animations; }

private:
    struct Bone
    {
        std::string name;
        int parent = -1;
        Vector2 rest;
    };

    explicit SkeletonData(std::string name) : Object(std::move(name)) {}
    Vector2 LocalPosition(int bone, const SkeletonAnimation* animation, float time) const;

    std::vector<Bone> m_Bones;
    std::vector<SkeletonAnimation> m_Animations;
};

} // namespace Engine
