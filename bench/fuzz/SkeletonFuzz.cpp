// Skeleton data text, and the pose of every bone of every animation it yields.
#include "Engine/Animation/SkeletonData.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Engine::Debug::Capture quiet;
    auto skeleton = Engine::SkeletonData::Parse(Fuzz::Text(data, size), "fuzz");
    if (!skeleton)
        return 0;
    for (const Engine::SkeletonAnimation& animation : skeleton->animations())
        for (const Engine::SkeletonAnimation::BoneTrack& track : animation.tracks)
            for (float time : {-1.0f, 0.0f, animation.duration * 0.5f, animation.duration + 1})
                skeleton->BonePosition(track.bone, &animation, time);
    return 0;
}
