/*
 * Connects the animation module to the engine's registries: component types go to TypeRegistry, UI
 * keyframe properties are added to the clip property table, and each data file suffix is paired
 * with an asset type and a parsing function. The loaders pass on the source's bytes and name.
 */
#include "Engine/Animation/AnimationComponents.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/BoneFollower.h"
#include "Engine/Animation/KeyframeClip.h"
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Animation/ParticleSystemRenderer.h"
#include "Engine/Animation/PlayableDirector.h"
#include "Engine/Animation/SkeletonData.h"
#include "Engine/Animation/SkeletonGraphic.h"
#include "Engine/Animation/UIAnimationProperties.h"
#include "Engine/Reflection/TypeRegistry.h"
#include "Engine/Resources/AssetLoaders.h"

namespace Engine
{

void RegisterAnimationComponents()
{
    TypeRegistry::Register<SkeletonGraphic>();
    TypeRegistry::Register<BoneFollower>();
    TypeRegistry::Register<Animator>();
    TypeRegistry::Register<PlayableDirector>();
    TypeRegistry::Register<ParticleSystem>();
    TypeRegistry::Register<ParticleSystemRenderer>();
    RegisterUIAnimationProperties();

    AssetLoaders::Register({".skel.json", AssetType::Of<SkeletonData>(), [](const AssetSource& source) {
                                return std::unique_ptr<Object>(SkeletonData::Parse(source.bytes, source.name));
                            }});
    // Clips and timelines share one format, parser and asset type; only the suffix differs.
    // KeyframeClip::Parse returns null for a bad file, and that null is passed on as the loader's
    // result.
    for (const char* extension : {".anim.json", ".timeline.json"})
    {
        AssetLoaders::Register({extension, AssetType::Of<KeyframeClip>(), [](const AssetSource& source) {
                                    return std::unique_ptr<Object>(KeyframeClip::Parse(source.bytes, source.name));
                                }});
    }
}

} // namespace Engine
