/*
 * Plays one score float and then destroys its own game object, so each copy serves a single match.
 * PlayScoreAnim sets text and colour, lets UpdateCombo show or hide the word, and starts the fade
 * and the rise side by side.
 */
#include "GameScripts/UIModule/Components/Game/Anim/MahjongAddScoreAnim.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Tasks/Tasks.h"
#include "Engine/Tween/TweenShortcuts.h"
#include "Engine/UI/UITweenShortcuts.h"
#include "GameScripts/Helper/AudioHelper.h"
#include "GameScripts/Helper/EventHelper.h"

namespace MainGame
{

std::string MahjongAddScoreAnim::EncourageWord(int cmb)
{
    switch (cmb)
    {
    case 5:
        return "good";
    case 10:
        return "great";
    case 15:
        return "awesome";
    default:
        // 20 and 25 give "amazing", 22 gives nothing. The lower bound keeps out 0, which also
        // divides by 5.
        return cmb >= 20 && cmb % 5 == 0 ? "amazing" : "";
    }
}

Engine::Task<> MahjongAddScoreAnim::PlayScoreAnim(int sc, int cmb)
{
    Engine::Transform* node = transform();
    node->SetLocalPosition(node->localPosition() + Engine::Vector3(0, 50, 0));
    if (score)
    {
        score->SetText("+" + std::to_string(sc));
        score->SetColor(cmb >= 3 ? comboColor : normalColor);
    }
    UpdateCombo(cmb);
    if (canvas)
    {
        canvas->SetAlpha(1);
        Engine::DoFade(canvas.Get(), 0, 0.15f).SetDelay(1);
    }
    // The rise starts from the shifted position: a y of 100 becomes 150 at once, then climbs to
    // 230.
    Engine::DoLocalMoveY(node, node->localPosition().y + 80, 0.5f);
    Engine::Tasks::WaitAwaiter delay = Engine::Tasks::Delay(2);
    co_await delay;
    Engine::Object::Destroy(gameObject());
}

void MahjongAddScoreAnim::UpdateCombo(int cmb)
{
    const std::string word = EncourageWord(cmb);
    if (!spine)
        return;
    if (word.empty())
    {
        spine->gameObject()->SetActive(false);
        return;
    }
    spine->gameObject()->SetActive(true);
    // The word is animation name, sound name and event value alike, so renaming it touches all
    // three.
    spine->SetAnimation(0, word, false);
    AudioHelper::S()->PlaySoundShoot(word);
    EventHelper::LogEvent("Game_Encourage_Toast", "type", word);
}

} // namespace MainGame
