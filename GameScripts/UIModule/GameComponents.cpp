/*
 * Fills the engine's type registry with the game's components and binds the animation events of
 * three of them. Register is a template that takes the class itself, so the class's header has to
 * be included above. Adding a component therefore takes two edits here: the include and a Register
 * line. The list runs straight through without conditions, so the same set is registered on every
 * run. Widgets, board pieces, whole panels and debug tools share the one registry.
 */
#include "GameScripts/UIModule/GameComponents.h"

#include "Engine/Animation/AnimationCurveField.h"
#include "Engine/Reflection/TypeRegistry.h"
#include "GameScripts/DebugMode/DebugGame.h"
#include "GameScripts/DebugMode/FloatingPanel.h"
#include "GameScripts/UIModule/Components/Base/MyButton.h"
#include "GameScripts/UIModule/Components/Base/MyButtonIdle.h"
#include "GameScripts/UIModule/Components/Effect/EffectPanel.h"
#include "GameScripts/UIModule/Components/Effect/GameMessage.h"
#include "GameScripts/UIModule/Components/Effect/SpineWordView.h"
#include "GameScripts/UIModule/Components/Game/Anim/ComboAnim.h"
#include "GameScripts/UIModule/Components/Game/Anim/GameBoardAnim.h"
#include "GameScripts/UIModule/Components/Game/Anim/MahjongAddScoreAnim.h"
#include "GameScripts/UIModule/Components/Game/Anim/MahjongLockedAnim.h"
#include "GameScripts/UIModule/Components/Game/Anim/MahjongMergeAnim.h"
#include "GameScripts/UIModule/Components/Game/Anim/MahjongMinusScoreAnim.h"
#include "GameScripts/UIModule/Components/Game/GameBoard.h"
#include "GameScripts/UIModule/Components/Game/GameCardUIStyle.h"
#include "GameScripts/UIModule/Components/Game/GameGuide.h"
#include "GameScripts/UIModule/Components/Game/GameTop.h"
#include "GameScripts/UIModule/Components/Game/MahjongItem.h"
#include "GameScripts/UIModule/Components/Game/MahjongLockAnim.h"
#include "GameScripts/UIModule/Components/Game/PropItem.h"
#include "GameScripts/UIModule/Components/RateUs/RateUsStar.h"
#include "GameScripts/UIModule/Components/Succeed/RewardPage.h"
#include "GameScripts/UIModule/Components/Succeed/RewardProgress.h"
#include "GameScripts/UIModule/Components/Succeed/RewardProgressItem.h"
#include "GameScripts/UIModule/Components/Succeed/TopSpineAnim.h"
#include "GameScripts/UIModule/Components/Widgets/BaseTouch.h"
#include "GameScripts/UIModule/Components/Widgets/Holder.h"
#include "GameScripts/UIModule/Components/Widgets/SafeArea.h"
#include "GameScripts/UIModule/Components/Widgets/SafeBackground.h"
#include "GameScripts/UIModule/Components/Widgets/SceneBackground.h"
#include "GameScripts/UIModule/Components/Widgets/UIRotate.h"
#include "GameScripts/UIModule/Components/Widgets/UITestStyle.h"
#include "GameScripts/UIModule/UIPanels/DebugPanel/ABTestButton.h"
#include "GameScripts/UIModule/UIPanels/DebugPanel/DebugAbTestItem.h"
#include "GameScripts/UIModule/UIPanels/DebugPanel/DebugPanel.h"
#include "GameScripts/UIModule/UIPanels/Dialog/GameFailedPanel/NewGameFailedPanel.h"
#include "GameScripts/UIModule/UIPanels/Dialog/LanguagePanel/LanguagePanel.h"
#include "GameScripts/UIModule/UIPanels/Dialog/MaskPanel/MaskPanel.h"
#include "GameScripts/UIModule/UIPanels/Dialog/PropPanel/PropPanel.h"
#include "GameScripts/UIModule/UIPanels/Dialog/RateUsPanel/RateUsPanel.h"
#include "GameScripts/UIModule/UIPanels/Dialog/SettingsPanel/SettingSwitch.h"
#include "GameScripts/UIModule/UIPanels/Dialog/SettingsPanel/SettingsPanel.h"
#include "GameScripts/UIModule/UIPanels/Main/GamePanel/GamePanel.h"
#include "GameScripts/UIModule/UIPanels/Main/HomePanel/HomePanel.h"
#include "GameScripts/UIModule/UIPanels/Main/LogoPanel/LogoPanel.h"
#include "GameScripts/UIModule/UIPanels/Main/ScenePanel/ScenePanel.h"
#include "GameScripts/UIModule/UIPanels/Main/SucceedPanel/SucceedPanel.h"

namespace MainGame
{

void RegisterGameComponents()
{
    // The names need no qualification because the function sits in MainGame, as the classes do.
    Engine::TypeRegistry::Register<GameCardUIStyle>();
    Engine::TypeRegistry::Register<MyButton>();
    Engine::TypeRegistry::Register<MyButtonIdle>();
    Engine::TypeRegistry::Register<GameMessage>();
    Engine::TypeRegistry::Register<SpineWordView>();
    Engine::TypeRegistry::Register<EffectPanel>();
    Engine::TypeRegistry::Register<MahjongLockAnim>();
    Engine::TypeRegistry::Register<MahjongItem>();
    Engine::TypeRegistry::Register<GameBoard>();
    // Small widgets that work from their own Start, Awake or Update. No code in this function
    // refers to their fields; those are listed in each class's ENGINE_COMPONENT line, so a new
    // field is added there and not here.
    Engine::TypeRegistry::Register<Holder>();
    Engine::TypeRegistry::Register<SafeBackground>();
    Engine::TypeRegistry::Register<SafeArea>();
    Engine::TypeRegistry::Register<UIRotate>();
    Engine::TypeRegistry::Register<UITestStyle>();
    // The base class is registered as a type of its own, with hooks that do nothing. A class
    // derived from it needs its own Register line to be created under its own type.
    Engine::TypeRegistry::Register<BaseTouch>();
    Engine::TypeRegistry::Register<LogoPanel>();
    Engine::TypeRegistry::Register<HomePanel>();
    Engine::TypeRegistry::Register<GamePanel>();
    Engine::TypeRegistry::Register<MahjongAddScoreAnim>();
    Engine::TypeRegistry::Register<MahjongMinusScoreAnim>();
    Engine::TypeRegistry::Register<MahjongLockedAnim>();
    Engine::TypeRegistry::Register<ComboAnim>();
    Engine::TypeRegistry::Register<MahjongMergeAnim>();
    Engine::TypeRegistry::Register<GameBoardAnim>();
    Engine::TypeRegistry::Register<GameTop>();
    Engine::TypeRegistry::Register<PropItem>();
    Engine::TypeRegistry::Register<GameGuide>();
    Engine::TypeRegistry::Register<SceneBackground>();
    Engine::TypeRegistry::Register<SucceedPanel>();
    // This class takes part twice: here as a type, and below through BindAnimationEvents, which
    // ties the event name to its method. Registering the type alone doesn't make that second call.
    Engine::TypeRegistry::Register<TopSpineAnim>();
    Engine::TypeRegistry::Register<RewardProgressItem>();
    Engine::TypeRegistry::Register<RewardProgress>();
    Engine::TypeRegistry::Register<RewardPage>();
    // These are static calls, so they need no live object. TopSpineAnim, for one, binds the name
    // "PlayAnim" to its method, and the name used by the timeline has to match that string
    // exactly. All three calls come after the Register lines of their own classes.
    SucceedPanel::BindAnimationEvents();
    TopSpineAnim::BindAnimationEvents();
    RewardPage::BindAnimationEvents();
    // The debug types are registered whatever the debug tool mode is. DebugPanel checks the mode
    // itself when it opens and closes again if the tools are off.
    Engine::TypeRegistry::Register<DebugGame>();
    Engine::TypeRegistry::Register<FloatingPanel>();
    // These three nest: DebugPanel instantiates a DebugAbTestItem for a test, and that row
    // instantiates an ABTestButton for a group. Dropping one registration would affect the levels
    // above it.
    Engine::TypeRegistry::Register<ABTestButton>();
    Engine::TypeRegistry::Register<DebugAbTestItem>();
    Engine::TypeRegistry::Register<DebugPanel>();
    Engine::TypeRegistry::Register<GameFailedPanel>();
    Engine::TypeRegistry::Register<NewGameFailedPanel>();
    Engine::TypeRegistry::Register<PropPanel>();
    Engine::TypeRegistry::Register<SettingsPanel>();
    Engine::TypeRegistry::Register<SettingSwitch>();
    // LanguageItem has no include under its own name; its declaration arrives through another
    // header in the list, so take care when removing includes.
    Engine::TypeRegistry::Register<LanguageItem>();
    Engine::TypeRegistry::Register<LanguagePanel>();
    Engine::TypeRegistry::Register<RateUsPanel>();
    Engine::TypeRegistry::Register<MaskPanel>();
    Engine::TypeRegistry::Register<ScenePanel>();
    Engine::TypeRegistry::Register<RateUsStar>();
}

} // namespace MainGame
