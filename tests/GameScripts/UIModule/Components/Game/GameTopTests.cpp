// The top bar's texts, its combo look and caption sizes by language, and the prop badge.
#include "Engine/UI/Text.h"
#include "GameScripts/UIModule/Components/Game/GameTop.h"
#include "GameScripts/UIModule/Components/Game/PropItem.h"
#include "GameScripts/UIModule/EffectTestFixture.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"

using namespace MainGame;

namespace
{

class GameTopTest : public EffectTest
{
protected:
    // Wires a bar by hand with two different caption sizes and two different score colours, so a
    // check can tell which one was chosen.
    GameTop* MakeTop()
    {
        Engine::GameObject* root = Node("Top");
        auto* top = root->AddComponent<GameTop>();
        auto text = [root](const char* name) { return Node(name, root->transform())->AddComponent<Engine::Text>(); };
        top->levelTitle = text("LevelTitle");
        top->scoreTitle = text("ScoreTitle");
        top->matchesTitle = text("MatchesTitle");
        top->level = text("Level");
        top->matches = text("Matches");
        // The score text hangs under its own node, which is the one that gets scaled. The text
        // grows with it, while the captions and other numbers, being children of the root, keep
        // their size.
        Engine::GameObject* scoreNode = Node("ScoreAnim", root->transform());
        top->scoreAnim = scoreNode->transform();
        top->score = Node("Score", scoreNode->transform())->AddComponent<Engine::Text>();
        top->scoreParticle = Node("Particle", root->transform());
        top->scoreNormal = Engine::Color(1, 1, 1, 1);
        top->scoreCombo = Engine::Color(1, 0.8f, 0.2f, 1);
        top->fontSize = 36;
        top->fontSizePt = 28;
        return top;
    }
    // Reads x alone, which is enough to follow the growth; the combo break below compares all
    // three axes.
    static float Scale(const GameTop* top) { return top->scoreAnim->localScale().x; }
};

TEST_F(GameTopTest, InitWritesTheNumbersAndHidesTheParticles)
{
    GameTop* top = MakeTop();
    top->Init(12, 0, 7);
    EXPECT_EQ(top->level->text(), "12");
    EXPECT_EQ(top->score->text(), "0");
    EXPECT_EQ(top->matches->text(), "7");
    EXPECT_FALSE(top->scoreParticle->activeSelf());
    top->UpdateScore(1480);
    top->UpdateMatches(3);
    EXPECT_EQ(top->score->text(), "1480");
    EXPECT_EQ(top->matches->text(), "3");
}

TEST_F(GameTopTest, AComboOfThreeGrowsTheScoreAndAComboBreakSnapsItBack)
{
    GameTop* top = MakeTop();
    top->UpdateCombo(2);
    EXPECT_FLOAT_EQ(Scale(top), 1);
    EXPECT_EQ(top->score->color(), top->scoreNormal);

    top->UpdateCombo(3);
    EXPECT_EQ(top->score->color(), top->scoreCombo);
    EXPECT_TRUE(top->scoreParticle->activeSelf());
    // Four frames land inside the tween, so the scale must lie strictly between 1 and 1.18. This
    // fails if the size jumps; the next 0.15 seconds take it to the end.
    Frame(4);
    EXPECT_GT(Scale(top), 1);
    EXPECT_LT(Scale(top), 1.18f);
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(Scale(top), 1.18f);
    // The target is a fixed size and not a factor on the current one: growing again from 1.18 by
    // 1.18 would give about 1.39.
    top->UpdateCombo(4); // the same tween again, toward the same size
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(Scale(top), 1.18f);

    top->UpdateCombo(5);
    // Two frames leave the growth unfinished, so the break meets a running tween.
    Frame(2);
    top->UpdateCombo(0); // mid-tween: no tween back, the running one dies
    // Checked before any frame passes, so the reset has to happen inside UpdateCombo(0) itself.
    EXPECT_EQ(top->scoreAnim->localScale(), Engine::Vector3(1, 1, 1));
    // Long enough for the interrupted tween to have finished; had it survived, it would have
    // written a larger scale over the reset by now.
    Seconds(0.2f);
    EXPECT_EQ(top->scoreAnim->localScale(), Engine::Vector3(1, 1, 1));
    EXPECT_EQ(top->score->color(), top->scoreNormal);
    EXPECT_FALSE(top->scoreParticle->activeSelf());
}

TEST_F(GameTopTest, SpanishAndPortugueseCaptionsTakeTheirOwnSize)
{
    GameTop* top = MakeTop();
    Lumo::I18NMgr::S()->Init();
    // Small and normal sizes alternate, so from the second case on each language must change what
    // the one before it left, and a call that did nothing would fail.
    const std::pair<Lumo::AllLanguage, int> cases[] = {{Lumo::AllLanguage::Portuguese, 28},
                                                       {Lumo::AllLanguage::English, 36},
                                                       {Lumo::AllLanguage::Spanish, 28},
                                                       {Lumo::AllLanguage::Russian, 36}};
    for (const auto& [language, size] : cases)
    {
        // Changing the language is followed by an explicit UpdateFontSize(), the call under test,
        // which picks 28 for Portuguese and Spanish and 36 for the other two.
        Lumo::I18NMgr::S()->ChangeLanguage(language);
        top->UpdateFontSize();
        for (Engine::Text* caption : {top->levelTitle.Get(), top->scoreTitle.Get(), top->matchesTitle.Get()})
            EXPECT_EQ(caption->fontSize(), size) << Lumo::EnumName(language);
        EXPECT_NE(top->level->fontSize(), size == 28 ? 28 : -1); // numbers keep their own size
    }
}

TEST_F(GameTopTest, TheBadgeShowsTheCountOrThePlus)
{
    Engine::GameObject* root = Node("Prop");
    auto* badge = root->AddComponent<PropItem>();
    badge->add = Node("Add", root->transform());
    badge->count = Node("Count", root->transform())->AddComponent<Engine::Text>();
    // The plus replaces the number at zero and below, not just at zero. The text is written even
    // while its node is hidden, so -2 still reads "-2".
    const std::tuple<int, bool, const char*> cases[] = {
        {0, true, "0"}, {1, false, "1"}, {-2, true, "-2"}, {12, false, "12"}};
    for (const auto& [count, plus, text] : cases)
    {
        badge->UpdateCount(count);
        EXPECT_EQ(badge->add->activeSelf(), plus) << count;
        EXPECT_EQ(badge->count->gameObject()->activeSelf(), !plus) << count;
        EXPECT_EQ(badge->count->text(), text);
    }
}

} // namespace
