#pragma once
// The top bar over the board: level, score and free pairs ("matches"). While a combo of 3 or more runs the score
// grows to 1.18, takes the combo colour and shows its particles; below 3 it snaps back. Spanish and Portuguese
// captions take their own, smaller font size.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Color.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Text.h"

namespace MainGame
{

class GameTop : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(GameTop, levelTitle, scoreTitle, matchesTitle, level, score, matches, scoreAnim, scoreParticle,
                     scoreNormal, scoreCombo, fontSize, fontSizePt)

public:
    static constexpr float kComboScale = 1.18f;
    static constexpr float kComboScaleSeconds = 0.15f;

    Engine::Ref<Engine::Text> levelTitle;
    Engine::Ref<Engine::Text> scoreTitle;
    Engine::Ref<Engine::Text> matchesTitle;
    Engine::Ref<Engine::Text> level;
    Engine::Ref<Engine::Text> score;
    Engine::Ref<Engine::Text> matches;
    Engine::Ref<Engine::Transform> scoreAnim;
    Engine::Ref<Engine::GameObject> scoreParticle;
    Engine::Color scoreNormal = Engine::Color::white();
    Engine::Color scoreCombo = Engine::Color::white();
    int fontSize = 36;
    int fontSizePt = 30;

    void Init(int lv, int sc, int mt);
    void UpdateFontSize();
    void UpdateScore(int sc);
    void UpdateCombo(int combo);
    void UpdateMatches(int count);

private:
    void ShowParticle(bool shown);
};

} // namespace MainGame
