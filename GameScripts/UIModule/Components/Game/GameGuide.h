#pragma once
// The game screen's tutorial overlay: the prompt box, the pointing hand, the special-tile message over its dimming
// layer, and the perfect-combo banner. Every field is set in the screen's template; a missing one is skipped.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Task.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"

#include <string>

namespace MainGame
{

class MahjongItem;

class GameGuide : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(GameGuide, background, messageContent, hand, msg2Content, message, msg2, perfect)

public:
    static constexpr float PerfectShowTime = 2.0f;

    Engine::Ref<Engine::Canvas> background;
    Engine::Ref<Engine::RectTransform> messageContent;
    Engine::Ref<Engine::RectTransform> hand;
    Engine::Ref<Engine::RectTransform> msg2Content;
    Engine::Ref<Engine::Text> message;
    Engine::Ref<Engine::Text> msg2;
    Engine::Ref<Engine::RectTransform> perfect;

    // The localised text of `key` in the prompt box, sliding in from 200 units above; "" hides the box.
    void ShowLevelGuide(const std::string& key);
    // The hand on the tile, or hidden without one.
    void UpdateGuideTouch(MahjongItem* item);
    void ShowGuideLevel4(int order);
    void ShowGuideLevel8(int order);
    void CleanGuide(int level);
    Engine::Task<> ShowPerfectAnim();

protected:
    void Start() override;

private:
    void ShowSpecialGuide(int order, float y);
    void PlayHideGuideLevel4Anim();
    void ShowMessage(const std::string& text, bool resetPosition);
};

} // namespace MainGame
