/*
 * Enters the UI module's component classes into the engine's type registry, with one templated
 * call per class. All the work sits in a single free function that takes nothing, returns nothing
 * and keeps no state of its own; the result lives in Engine::TypeRegistry. The include list and
 * the call list go together: a class can be named as a template argument only when some header
 * here declares it. Adding a component to this set therefore takes a header that declares it and a
 * Register line in the function. UIMgr has no line here.
 */
#include "LumoFramework/Scripts/Framework/UIModule/UIModuleComponents.h"

#include "Engine/Reflection/TypeRegistry.h"
#include "LumoFramework/Scripts/Framework/EffectModule/UIParticlePanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/CaptureHelperTester.h"
#include "LumoFramework/Scripts/Framework/UIModule/ColorFadeTransition.h"
#include "LumoFramework/Scripts/Framework/UIModule/EffectMask.h"
#include "LumoFramework/Scripts/Framework/UIModule/FixCanvas.h"
#include "LumoFramework/Scripts/Framework/UIModule/FloatMessagePanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/ImageView/AsyncTexture.h"
#include "LumoFramework/Scripts/Framework/UIModule/ImageView/NetImageView.h"
#include "LumoFramework/Scripts/Framework/UIModule/ListView/IUListItemView.h"
#include "LumoFramework/Scripts/Framework/UIModule/ListView/UGridListView.h"
#include "LumoFramework/Scripts/Framework/UIModule/ListView/USimpleDiffSizeListView.h"
#include "LumoFramework/Scripts/Framework/UIModule/ListView/USimpleListView.h"
#include "LumoFramework/Scripts/Framework/UIModule/LoopScrollRect/ListView.h"
#include "LumoFramework/Scripts/Framework/UIModule/MeshEffect/AlphaGradient.h"
#include "LumoFramework/Scripts/Framework/UIModule/MeshEffect/Gradient.h"
#include "LumoFramework/Scripts/Framework/UIModule/MeshEffect/TestMeshEffect.h"
#include "LumoFramework/Scripts/Framework/UIModule/MeshEffect/UIMeshModify.h"
#include "LumoFramework/Scripts/Framework/UIModule/RichText/EmojiLayer.h"
#include "LumoFramework/Scripts/Framework/UIModule/RichText/EmojiText.h"
#include "LumoFramework/Scripts/Framework/UIModule/RichText/HyperLinkText.h"
#include "LumoFramework/Scripts/Framework/UIModule/SortingOrderObserver.h"
#include "LumoFramework/Scripts/Framework/UIModule/SwitchAnimShaderEffect.h"
#include "LumoFramework/Scripts/Framework/UIModule/TransitionPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIRoot.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/CameraSizeAdjuster.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/CircleRotateAnim.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/CloudAnim.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/FlipAnim.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/FollowTarget.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/MultiStepProgressBar.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/NumberUpdateAnim.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/PopButton.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/PositionAdjuster.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/PositionTweenBehaviour.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/ProgressPositionSetter.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/RaycastArea.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/RaycastTarget.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/RectTransformModify.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/RotateForever.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/ScrollRectProtect.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/SizeAdjuster.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/SpriteAnim.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/StarAnim.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/StepProgressBar.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/TextCountChanger.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/ToggleExtend.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/UIClickSoundComponent.h"
#include "LumoFramework/Scripts/Framework/UIModule/WorldUI/WorldUI.h"

namespace Lumo
{

// Runs straight through with no condition or early return, so a call makes the whole set of
// registrations in the order written. The template argument is the only thing handed to each call:
// no name or id is passed, so a renamed class breaks the build here instead of leaving a stale
// string behind. No flag records that the function has run, so a second call issues every
// registration again. Each class is listed once; keep it that way when adding lines.
void RegisterUIModuleComponents()
{
    Engine::TypeRegistry::Register<UIRoot>();
    Engine::TypeRegistry::Register<FixCanvas>();
    Engine::TypeRegistry::Register<SortingOrderObserver>();
    Engine::TypeRegistry::Register<EffectMask>();
    // No included header is named after LuaPanel, so its declaration arrives through one of the
    // others. Check this line before dropping an include that seems unused. AbstractPanel, whose
    // header is included above, is not registered here.
    Engine::TypeRegistry::Register<LuaPanel>();
    Engine::TypeRegistry::Register<TransitionPanel>();
    Engine::TypeRegistry::Register<ColorFadeTransition>();
    Engine::TypeRegistry::Register<SwitchAnimShaderEffect>();
    // FloatMessageItem has no include of its own name either, while FloatMessagePanel on the next
    // line does. The two are registered separately, as naming one does not name the other.
    Engine::TypeRegistry::Register<FloatMessageItem>();
    Engine::TypeRegistry::Register<FloatMessagePanel>();
    // The one class here whose header comes from EffectModule; the other component headers are all
    // under UIModule, so this line ties the function to a second module.
    Engine::TypeRegistry::Register<UIParticlePanel>();
    Engine::TypeRegistry::Register<StarAnim>();
    Engine::TypeRegistry::Register<CircleRotateAnim>();
    Engine::TypeRegistry::Register<CloudAnim>();
    Engine::TypeRegistry::Register<FlipAnim>();
    Engine::TypeRegistry::Register<NumberUpdateAnim>();
    Engine::TypeRegistry::Register<TextCountChanger>();
    Engine::TypeRegistry::Register<RotateForever>();
    // TweenBehaviour gets its own line beside PositionTweenBehaviour, though only the latter has a
    // header of that name in the list above.
    Engine::TypeRegistry::Register<TweenBehaviour>();
    Engine::TypeRegistry::Register<PositionTweenBehaviour>();
    Engine::TypeRegistry::Register<SpriteAnim>();
    Engine::TypeRegistry::Register<IUListItemView>();
    Engine::TypeRegistry::Register<USimpleListView>();
    Engine::TypeRegistry::Register<USimpleDiffSizeListView>();
    Engine::TypeRegistry::Register<UGridListView>();
    Engine::TypeRegistry::Register<LoopScrollRect>();
    Engine::TypeRegistry::Register<ListView>();
    Engine::TypeRegistry::Register<EmojiLayer>();
    Engine::TypeRegistry::Register<EmojiText>();
    Engine::TypeRegistry::Register<HyperLinkText>();
    Engine::TypeRegistry::Register<NetImageView>();
    Engine::TypeRegistry::Register<AsyncTexture>();
    Engine::TypeRegistry::Register<UIMeshModify>();
    // The bare name is looked up in Lumo first and then in the global namespace. A class of the
    // same name inside Engine would need the Engine:: prefix to be chosen.
    Engine::TypeRegistry::Register<Gradient>();
    Engine::TypeRegistry::Register<AlphaGradient>();
    Engine::TypeRegistry::Register<TestMeshEffect>();
    Engine::TypeRegistry::Register<WorldUI>();
    // This class and WorldUIBindTransform have no includes named after them, so the two lines rely
    // on another header, as LuaPanel does.
    Engine::TypeRegistry::Register<WorldUIBindPos>();
    Engine::TypeRegistry::Register<WorldUIBindTransform>();
    Engine::TypeRegistry::Register<CaptureHelperTester>();
    Engine::TypeRegistry::Register<MultiStepProgressBar>();
    Engine::TypeRegistry::Register<StepProgressBar>();
    Engine::TypeRegistry::Register<ProgressPositionSetter>();
    Engine::TypeRegistry::Register<PopButton>();
    Engine::TypeRegistry::Register<UIClickSoundComponent>();
    Engine::TypeRegistry::Register<ToggleExtend>();
    Engine::TypeRegistry::Register<RaycastTarget>();
    Engine::TypeRegistry::Register<RaycastArea>();
    Engine::TypeRegistry::Register<RectTransformModify>();
    Engine::TypeRegistry::Register<SizeAdjuster>();
    Engine::TypeRegistry::Register<ScrollRectProtect>();
    Engine::TypeRegistry::Register<FollowTarget>();
    Engine::TypeRegistry::Register<CameraSizeAdjuster>();
    Engine::TypeRegistry::Register<PositionAdjuster>();
}

} // namespace Lumo
