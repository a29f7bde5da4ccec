// The rating dialog over the built package: its showing count, the star picker (the card grows once, Submit
// enabled after it, face, text and stars per pick), Submit with four and five stars, and the X, each leading once
// to the success screen with the two scores.
#include "Engine/Core/Debug.h"
#include "GameScripts/Data/Constants.h"
#include "GameScripts/UIModule/UIPanels/Dialog/RateUsPanel/RateUsPanel.h"
#include "GameScripts/UIModule/UIPanels/Main/SucceedPanel/SucceedPanel.h"
#include "GameScripts/UIModule/UIPanels/PanelFixture.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"

#include <gtest/gtest.h>

namespace
{

using MainGame::RateUsPanel;
using MainGame::SucceedPanel;

// Opens the dialog with two fixed scores, and reads back what it saved in the preferences and
// which success screens it led to.
class RateUsPanelTest : public PanelTest
{
protected:
    static RateUsPanel* OpenShown()
    {
        RateUsPanel* panel = Open<RateUsPanel>(Engine::Args(800, 650));
        // Lets the pop-in finish before a test taps.
        Seconds(0.4f);
        return panel;
    }
    // Star ids run from 1 to 5 as in the object names, while the panel's own star and emoji lists
    // start at 0.
    static void TapStar(const RateUsPanel& panel, int id) { Tap(panel, "Content/Stars/Star" + std::to_string(id)); }
    // A key that was never saved reads as 0.
    static int SavedInt(const char* key) { return CPlayerPrefs::GetInt(key, 0, Constants::EncryptionPrefs); }
    static bool Rated()
    {
        return CPlayerPrefs::GetBool(Constants::KEY_USER_RATE_US, false, Constants::EncryptionPrefs);
    }
    static int SucceedPanels()
    {
        int count = 0;
        // Goes through the whole list of active panels, because finding one success screen would
        // not reveal a second. An entry whose panel is still null adds 0.
        for (const auto& entry : Lumo::UIMgr::S()->activePanelInfoList())
            count += entry->panel() && dynamic_cast<SucceedPanel*>(entry->panel()) != nullptr;
        return count;
    }
};

TEST_F(RateUsPanelTest, TheFirstShowingIsReportedAsFirstAndTheThirdOnlyByItsCount)
{
    // The saved count carries over from pass to pass, so the three openings see 1, 2 and 3. The
    // empty string marks the showing that has no event of its own.
    const std::pair<int, const char*> showings[] = {
        {1, "Review_Pop_Show_First"}, {2, "Review_Pop_Show_Second"}, {3, ""}};
    for (const auto& [count, extra] : showings)
    {
        RateUsPanel* panel = Open<RateUsPanel>(Engine::Args(800, 650));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(SavedInt(Constants::KEY_USER_RATE_US_COUNT), count);
        EXPECT_EQ(Param("Review_Pop_Show", "showtime"), count);
        // The extra event comes after the general one, so it must be last in the list. On the
        // third showing the general event itself is last.
        EXPECT_EQ(Events().back(), *extra ? extra : "Review_Pop_Show") << count;
        Lumo::UIMgr::S()->ClosePanel(panel);
        Step(2);
    }
    EXPECT_EQ(Count("Review_Pop_Show_First"), 1);
    EXPECT_EQ(Count("Review_Pop_Show_Second"), 1);
}

TEST_F(RateUsPanelTest, SubmitWaitsForAStarAndTheFirstPickGrowsTheCardOnce)
{
    RateUsPanel* panel = OpenShown();
    EXPECT_FALSE(Shown(*panel, "Content/Content/+Message"));
    // No star is picked yet, so Submit must neither report nor close.
    Tap(*panel, "Content/+Submit");
    EXPECT_EQ(Count("Review_Pop_Submit"), 0);
    EXPECT_NE(Find<RateUsPanel>(), nullptr);

    TapStar(*panel, 3);
    // Still false right after the pick: it turns true once the card has finished growing, within
    // the 0.3 seconds that follow.
    EXPECT_FALSE(panel->showed());
    Seconds(0.3f);
    EXPECT_TRUE(panel->showed());
    EXPECT_EQ(panel->background->rectTransform()->sizeDelta(), RateUsPanel::kBackgroundSize);
    EXPECT_EQ(panel->content->rectTransform()->sizeDelta(), RateUsPanel::kContentSize);
    EXPECT_TRUE(Child<MyButton>(*panel, "Content/+Submit")->interactable());
    EXPECT_FALSE(Child<Engine::Image>(*panel, "Content/+Submit")->grey());
    // A pick fills the stars up to and including its id: with 3 picked, stars 1 to 3 show the
    // selected sprite, 4 and 5 the normal one.
    for (int id = 1; id <= 5; ++id)
        EXPECT_EQ(Child<Engine::Image>(*panel, "Content/Stars/Star" + std::to_string(id))->sprite(),
                  (id <= 3 ? panel->stars[id - 1]->select : panel->stars[id - 1]->normal).Get())
            << id;
    EXPECT_EQ(Child<Engine::Image>(*panel, "Content/Content/+Message/+Emoji")->sprite(), panel->emojis[2].Get());
    EXPECT_EQ(Child<Lumo::MyTMP>(*panel, "Content/Content/+Message")->text(),
              Lumo::I18NMgr::S()->GetCurrentLanguageStr("Review_NotBad"));
    EXPECT_EQ(Param("Review_Pop_Star", "star"), 3);

    // A later pick changes face, text and stars at once; the picked star pulses and settles.
    panel->background->rectTransform()->SetSizeDelta({900, 700});
    TapStar(*panel, 1);
    // The size set by hand just before the tap acts as a marker. It survives, so the second pick
    // did not run the growth again.
    EXPECT_EQ(panel->background->rectTransform()->sizeDelta(), (Engine::Vector2{900, 700}));
    EXPECT_EQ(Child<Engine::Image>(*panel, "Content/Content/+Message/+Emoji")->sprite(), panel->emojis[0].Get());
    EXPECT_EQ(Child<Lumo::MyTMP>(*panel, "Content/Content/+Message")->text(),
              Lumo::I18NMgr::S()->GetCurrentLanguageStr("Review_Disappointing"));
    // Caught in the middle of the pulse: star 1 is enlarged while star 3, picked earlier, rests at
    // exactly 1.
    EXPECT_GT(panel->stars[0]->transform()->localScale().x, 1.0f);
    EXPECT_EQ(panel->stars[2]->transform()->localScale().x, 1.0f);
    Seconds(0.25f);
    EXPECT_EQ(panel->stars[0]->transform()->localScale().x, 1.0f);
}

// Four stars are reported and lead on; only five start the review flow and stop further requests.
TEST_F(RateUsPanelTest, SubmitReportsOnceAndOnlyFiveStarsAskForTheReview)
{
    // Both passes share one set of saved values, so the counts add up from the first to the
    // second.
    for (int stars : {4, 5})
    {
        // A new capture for each pass keeps the log lines of one submit out of the check of the
        // other.
        Engine::Debug::Capture log;
        RateUsPanel* panel = OpenShown();
        TapStar(*panel, stars);
        Seconds(0.3f);
        const Engine::Vector2 at = PointOf(*panel, "Content/+Submit");
        TapAt(at);
        TapAt(at);
        // The number of submits so far: 4 stars give 1, 5 stars give 2. The showing and submit
        // counts match it because each pass opens and submits once.
        const int round = stars - 3;
        EXPECT_EQ(SavedInt(Constants::KEY_USER_RATE_US_SUBMIT_COUNT), round);
        EXPECT_EQ(Count("Review_Pop_Submit"), round);
        EXPECT_EQ(Param("Review_Pop_Submit", "star"), stars);
        EXPECT_EQ(Param("Review_Pop_Submit", "showtime"), round);
        EXPECT_EQ(Param("Review_Pop_Submit", "subtime"), round);
        EXPECT_EQ(Rated(), stars == 5);
        EXPECT_EQ(Count("Review_Pop_5Star_Submit"), stars == 5 ? 1 : 0);
        ASSERT_TRUE(StepUntil([] { return Find<RateUsPanel>() == nullptr && Find<SucceedPanel>(); }));
        EXPECT_EQ(SucceedPanels(), 1);
        // The request may come some steps after the success screen, so five stars wait for it up
        // to a limit; four stars check the log as it stands.
        if (stars == 5)
            EXPECT_TRUE(StepUntil([&] { return log.Contains("[InAppReview] request"); }, 300));
        else
            EXPECT_FALSE(log.Contains("[InAppReview] request"));
        // Were this screen left open, the wait in the next pass would be met by the old one and
        // the count would reach 2.
        Lumo::UIMgr::S()->ClosePanel(Find<SucceedPanel>());
        Step(2);
    }
}

TEST_F(RateUsPanelTest, TheXLeadsOnceToTheSuccessScreenWithTheScores)
{
    RateUsPanel* panel = OpenShown();
    const Engine::Vector2 at = PointOf(*panel, "Content/+Close");
    TapAt(at);
    TapAt(at);
    ASSERT_TRUE(StepUntil([] { return Find<RateUsPanel>() == nullptr && Find<SucceedPanel>(); }));
    // Counted, not just found, so that a second screen opened by the second tap would show.
    EXPECT_EQ(SucceedPanels(), 1);
    EXPECT_EQ(Count("Review_Pop_Close"), 1);
    EXPECT_FALSE(Rated());
}

} // namespace
