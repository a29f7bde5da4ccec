// The score float with its encouragement words, the minus float, the lock message and the combo badge.
#include "Engine/Animation/SkeletonData.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "GameScripts/UIModule/Components/Game/Anim/ComboAnim.h"
#include "GameScripts/UIModule/Components/Game/Anim/MahjongAddScoreAnim.h"
#include "GameScripts/UIModule/Components/Game/Anim/MahjongLockedAnim.h"
#include "GameScripts/UIModule/Components/Game/Anim/MahjongMinusScoreAnim.h"
#include "GameScripts/UIModule/EffectTestFixture.h"

#include <algorithm>
#include <memory>

using namespace MainGame;

namespace
{

// Builds its widgets by hand from plain nodes and steps them through time with the inherited
// Frame() and Seconds(). Checks made straight after a call see what the call did at once; checks
// after Seconds() see what the running animation did.
class ScoreAnimTest : public EffectTest
{
protected:
    // Gives each call a new node, so a test may play several floats without one touching another.
    // The two colours differ so that a check can tell which was applied, and the spine borrows
    // m_Words, which the fixture owns and must keep while a float uses it.
    MahjongAddScoreAnim* MakeAddScore()
    {
        Engine::GameObject* root = Node("AddScore");
        auto* anim = root->AddComponent<MahjongAddScoreAnim>();
        anim->canvas = root->AddComponent<Engine::CanvasGroup>();
        anim->score = Node("Score", root->transform())->AddComponent<Engine::Text>();
        anim->spine = Node("Spine", root->transform())->AddComponent<Engine::SkeletonGraphic>();
        anim->spine->skeletonData = m_Words.get();
        anim->normalColor = Engine::Color(1, 1, 1, 1);
        anim->comboColor = Engine::Color(1, 0.8f, 0.2f, 1);
        return anim;
    }

    // A skeleton with one bone and four empty one-second animations: the tests read only which
    // animation is current, so nothing needs to move. The names must match the words EncourageWord
    // returns, or "good" would not be found to play.
    std::unique_ptr<Engine::SkeletonData> m_Words = Engine::SkeletonData::Parse(
        R"({"bones": [{"name": "root"}], "animations": [{"name": "good", "duration": 1}, {"name": "great",
            "duration": 1}, {"name": "awesome", "duration": 1}, {"name": "amazing", "duration": 1}]})",
        "words");
};

TEST_F(ScoreAnimTest, TheWordFollowsEveryFifthCombo)
{
    // Words come only on multiples of five, from 5 up: 5, 10 and 15 each have their own, and 20,
    // 25 and 40 share "amazing". Zero is a multiple of five too but gives an empty word, as do 16
    // to 19 and 21.
    const std::pair<int, const char*> cases[] = {
        {0, ""},  {1, ""},  {4, ""},  {5, "good"},     {10, "great"},   {15, "awesome"}, {16, ""},
        {17, ""}, {18, ""}, {19, ""}, {20, "amazing"}, {25, "amazing"}, {40, "amazing"}, {21, ""}};
    for (const auto& [combo, word] : cases)
        EXPECT_EQ(MahjongAddScoreAnim::EncourageWord(combo), word) << combo;
}

TEST_F(ScoreAnimTest, AFifthComboShowsItsWordWithSoundAndEventAndTheFloatRisesFadesAndGoes)
{
    StartAnalytics();
    MahjongAddScoreAnim* anim = MakeAddScore();
    // The float destroys its own node at the end, so anim cannot be used to see whether it is
    // gone. The Ref turns false once the node is destroyed.
    Engine::Ref<Engine::GameObject> node = anim->gameObject();
    anim->transform()->SetLocalPosition({10, 20, 0});
    // Nothing waits for the task, and no frame passes before the next checks, so text, colour,
    // word, sound and the first lift must all be in place when the call returns.
    anim->PlayScoreAnim(360, 5).Forget();
    EXPECT_EQ(anim->score->text(), "+360");
    EXPECT_EQ(anim->score->color(), anim->comboColor);
    EXPECT_TRUE(anim->spine->gameObject()->activeSelf());
    ASSERT_TRUE(anim->spine->GetCurrent(0));
    EXPECT_EQ(anim->spine->GetCurrent(0)->animationName, "good");
    EXPECT_FALSE(anim->spine->GetCurrent(0)->loop);
    EXPECT_EQ(Playing("good"), 1);
    EXPECT_FLOAT_EQ(anim->transform()->localPosition().y, 70); // raised by 50 at once
    Frame();
    const auto events = Sdk::Analytics::AnalyticsRecorder::Events("thinkingdata");
    EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                            [](const auto& e) {
                                return e.text.find("Game_Encourage_Toast") != std::string::npos &&
                                       e.text.find(R"("good")") != std::string::npos;
                            }));

    // The lift began at 20 + 50 = 70 and the rise adds 80 more, which makes 150. The x of 10 has
    // to stay, as the float moves from where it was placed.
    Seconds(0.5f);
    EXPECT_NEAR(anim->transform()->localPosition().y, 150, 0.01f);
    EXPECT_FLOAT_EQ(anim->transform()->localPosition().x, 10);
    // Now 0.95 seconds of waiting in all: the rise is over but the fade has not begun. At 1.2
    // seconds the float is fully clear.
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(anim->canvas->alpha(), 1);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(anim->canvas->alpha(), 0);
    // The node outlives its fade: it is still there after 1.9 seconds and gone by 2.1.
    Seconds(0.7f);
    EXPECT_TRUE(node);
    Seconds(0.2f);
    EXPECT_FALSE(node);
}

TEST_F(ScoreAnimTest, TheColourTurnsAtComboThreeAndOtherCombosHideTheWord)
{
    // Colour and word follow separate rules. Combo 3 and 16 take the combo colour from the
    // threshold of three, yet neither is a multiple of five, so the word node stays hidden.
    const std::pair<int, bool> cases[] = {{1, false}, {2, false}, {3, true}, {16, true}};
    for (const auto& [combo, comboColour] : cases)
    {
        MahjongAddScoreAnim* anim = MakeAddScore();
        anim->PlayScoreAnim(10, combo).Forget();
        EXPECT_EQ(anim->score->color(), comboColour ? anim->comboColor : anim->normalColor) << combo;
        EXPECT_FALSE(anim->spine->gameObject()->activeSelf()) << combo;
    }
}

TEST_F(ScoreAnimTest, TheMinusFloatReadsMinusTenFadesFromWhereItIsAndGoes)
{
    Engine::GameObject* root = Node("Minus");
    auto* anim = root->AddComponent<MahjongMinusScoreAnim>();
    anim->canvas = root->AddComponent<Engine::CanvasGroup>();
    // Starts below full alpha on purpose: an animation that set alpha to 1 before fading would
    // pass with a full canvas but fail the 0.8 checks below.
    anim->canvas->SetAlpha(0.8f);
    anim->score = Node("Score", root->transform())->AddComponent<Engine::Text>();
    Engine::Ref<Engine::GameObject> node = root;
    anim->PlayScoreAnim(10).Forget();
    EXPECT_EQ(anim->score->text(), "-10");
    EXPECT_FLOAT_EQ(anim->canvas->alpha(), 0.8f);
    EXPECT_FLOAT_EQ(root->transform()->localPosition().y, 50);
    EXPECT_EQ(Playing("extra_score_remove"), 1);
    // The node began at height 0, so 50 at once plus a rise of 80 gives 130, with the alpha still
    // untouched after a full second. The fade then ends within the next quarter second.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(anim->canvas->alpha(), 0.8f);
    EXPECT_NEAR(root->transform()->localPosition().y, 130, 0.01f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(anim->canvas->alpha(), 0);
    // The waits add up to 2.05 seconds, by which time the node has destroyed itself.
    Seconds(0.8f);
    EXPECT_FALSE(node);
}

TEST_F(ScoreAnimTest, TheLockMessageRisesFadesAndStays)
{
    Engine::GameObject* root = Node("Locked");
    auto* anim = root->AddComponent<MahjongLockedAnim>();
    anim->canvas = root->AddComponent<Engine::CanvasGroup>();
    anim->message = Node("Message", root->transform())->AddComponent<Engine::Text>();
    Engine::Ref<Engine::GameObject> node = root;
    // The task is already complete on return, so a caller that awaits it is not held up while the
    // message rises and fades over the following frames.
    EXPECT_TRUE(anim->PlayLockedAnim("Covered from above").IsCompleted());
    EXPECT_EQ(anim->message->text(), "Covered from above");
    Seconds(1.3f);
    EXPECT_FLOAT_EQ(anim->canvas->alpha(), 0);
    EXPECT_NEAR(root->transform()->localPosition().y, 130, 0.01f);
    // After 4.3 seconds the node still exists, only invisible, unlike the score floats, which
    // remove themselves.
    Seconds(3.0f);
    EXPECT_TRUE(node);
}

TEST_F(ScoreAnimTest, TheBadgeShowsOneCentredDigitBelowTenAndTwoFromTen)
{
    Engine::GameObject* root = Node("Combo");
    auto* badge = root->AddComponent<ComboAnim>();
    badge->combo = Node("Word", root->transform())->AddComponent<Engine::Image>();
    badge->number1 = Node("N1", root->transform())->AddComponent<Engine::Image>();
    badge->number2 = Node("N2", root->transform())->AddComponent<Engine::Image>();
    // Ten sprites of 4 by 4 are cut side by side from one strip, digit i at x = 4 * i. Each is its
    // own object, so comparing pointers tells which digit is shown.
    auto texture = std::make_shared<Engine::Texture2D>(40, 4);
    std::vector<std::shared_ptr<Engine::Sprite>> digits;
    for (int i = 0; i < 10; ++i)
    {
        digits.push_back(Engine::Sprite::Create(texture, {4.0f * i, 0, 4, 4}));
        // The badge holds plain pointers, so the digits vector has to keep the sprites alive until
        // the last check.
        badge->numbers.push_back(digits.back().get());
    }
    auto x = [](Engine::Image* image) { return image->transform()->localPosition().x; };

    badge->ShowCombo(9);
    EXPECT_FLOAT_EQ(x(badge->combo.Get()), -50);
    EXPECT_FLOAT_EQ(x(badge->number1.Get()), 0);
    EXPECT_EQ(badge->number1->sprite(), digits[9].get());
    EXPECT_FALSE(badge->number2->gameObject()->activeSelf());

    // Follows a one-digit combo on the same badge, so the second digit must be switched on again.
    // The digits sit at -33 and 33, and the word moves left by the same 33, from -50 to -83.
    badge->ShowCombo(10);
    EXPECT_FLOAT_EQ(x(badge->combo.Get()), -83);
    EXPECT_FLOAT_EQ(x(badge->number1.Get()), -33);
    EXPECT_FLOAT_EQ(x(badge->number2.Get()), 33);
    EXPECT_EQ(badge->number1->sprite(), digits[1].get());
    EXPECT_EQ(badge->number2->sprite(), digits[0].get());
    EXPECT_TRUE(badge->number2->gameObject()->activeSelf());

    badge->ShowCombo(123); // two places: the last two digits
    // There are only ten sprites, so 123 / 10 = 12 could not serve as an index; the hundreds are
    // dropped and 2 and 3 remain.
    EXPECT_EQ(badge->number1->sprite(), digits[2].get());
    EXPECT_EQ(badge->number2->sprite(), digits[3].get());
}

} // namespace
