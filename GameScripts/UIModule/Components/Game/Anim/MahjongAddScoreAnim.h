#pragma once
// The score float of a match: "+points" rises from the meeting point of the pair, in the combo colour from combo 3,
// with the encouragement word of every fifth combo ("good", "great", "awesome", then "amazing"), its sound and its
// analytics event. It fades after 1 s and removes itself after 2 s.
#include "Engine/Animation/SkeletonGraphic.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Task.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"

#include <string>

namespace MainGame
{

class MahjongAddScoreAnim : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(MahjongAddScoreAnim, canvas, score, spine, normalColor, comboColor)

public:
    Engine::Ref<Engine::CanvasGroup> canvas;
    Engine::Ref<Engine::Text> score;
    Engine::Ref<Engine::SkeletonGraphic> spine;
    Engine::Color normalColor = Engine::Color::white();
    Engine::Color comboColor = Engine::Color::white();

    Engine::Task<> PlayScoreAnim(int sc, int cmb);
    // The word of a combo, or "" when the combo has none.
    static std::string EncourageWord(int cmb);

private:
    void UpdateCombo(int cmb);
};

} // namespace MainGame
