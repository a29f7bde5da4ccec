/*
 * Writes the numbers of the top bar and switches the score between its normal and combo look. Init
 * fills the three values, and the Update calls then change one aspect at a time. Each text or
 * effect that is not set is skipped.
 */
#include "GameScripts/UIModule/Components/Game/GameTop.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Tween/TweenShortcuts.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"

#include <string>

namespace MainGame
{

namespace
{

void SetNumber(Engine::Text* text, int value)
{
    if (text)
        text->SetText(std::to_string(value));
}

} // namespace

void GameTop::Init(int lv, int sc, int mt)
{
    SetNumber(level.Get(), lv);
    SetNumber(score.Get(), sc);
    SetNumber(matches.Get(), mt);
    ShowParticle(false);
}

void GameTop::UpdateFontSize()
{
    const Lumo::AllLanguage language = Lumo::I18NMgr::S()->language();
    const bool small = language == Lumo::AllLanguage::Spanish || language == Lumo::AllLanguage::Portuguese;
    // Only the captions change size; the numbers keep theirs. With the default fields that is 30
    // for the two longer languages and 36 otherwise.
    for (Engine::Text* caption : {levelTitle.Get(), scoreTitle.Get(), matchesTitle.Get()})
        if (caption)
            caption->SetFontSize(small ? fontSizePt : fontSize);
}

void GameTop::UpdateScore(int sc)
{
    SetNumber(score.Get(), sc);
}

void GameTop::UpdateCombo(int combo)
{
    const bool running = combo >= 3;
    if (scoreAnim)
    {
        if (running)
            Engine::DoScale(scoreAnim.Get(), kComboScale, kComboScaleSeconds);
        else
        {
            // The growing tween must stop first, or it would go on writing its own scale over the
            // 1 set here.
            Engine::DoKill(scoreAnim.Get());
            scoreAnim->SetLocalScale({1, 1, 1});
        }
    }
    if (score)
        score->SetColor(running ? scoreCombo : scoreNormal);
    ShowParticle(running);
}

void GameTop::UpdateMatches(int count)
{
    SetNumber(matches.Get(), count);
}

void GameTop::ShowParticle(bool shown)
{
    if (scoreParticle)
        scoreParticle->SetActive(shown);
}

} // namespace MainGame
