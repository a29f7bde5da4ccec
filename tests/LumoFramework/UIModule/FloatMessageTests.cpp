// Float messages: toasts glide and fade on their own panel, at most one new one per send interval (the latest
// waiting one first), and the panel closes itself when nothing is left.
#include "LumoFramework/Scripts/Framework/UIModule/EngineUI.h"
#include "LumoFramework/Scripts/Framework/UIModule/FloatMessagePanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIPoolStrategy.h"
#include "UIPanelTest.h"

using Lumo::EngineUI;
using Lumo::FloatMessagePanel;

namespace UIPanelTests
{
namespace
{

class FloatMessageTest : public UIPanelTest
{
protected:
    void SetUp() override
    {
        UIPanelTest::SetUp();
        Lumo::UIDataTable::AddPanelData(static_cast<int>(EngineUI::FloatMessagePanel),
                                        "Resources/UI/Test/FloatMessagePanel", typeid(void), true, 0);
        Frame(10); // the interval counts from time 0, as if a message had been sent then
    }

    static FloatMessagePanel* Panel()
    {
        return dynamic_cast<FloatMessagePanel*>(Mgr().FindPanel(EngineUI::FloatMessagePanel));
    }
    // The texts of the items under the panel's holder, oldest first.
    static std::vector<std::string> ShownTexts()
    {
        std::vector<std::string> texts;
        for (Lumo::FloatMessageItem* item : Panel()->m_Root->GetComponentsInChildren<Lumo::FloatMessageItem>())
            texts.push_back(item->text()->text());
        return texts;
    }
};

TEST_F(FloatMessageTest, MessagesWithinTheIntervalWaitAndShowLatestFirst)
{
    FloatMessagePanel::ShowFloatMsg("first");
    Settle();
    FloatMessagePanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->sortIndex(), Lumo::UIRoot::FLOAT_PANEL_INDEX);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"first"});

    FloatMessagePanel::ShowFloatMsg("second");
    FloatMessagePanel::ShowFloatMsg("third");
    FloatMessagePanel::ShowFloatMsg("");
    EXPECT_EQ(panel->animItemCount(), 1);
    EXPECT_EQ(panel->waitingCount(), 2);

    Frame(7); // past 0.1 s: one per frame step
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"first", "third"}));
    Frame(7);
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"first", "third", "second"}));
    EXPECT_EQ(panel->waitingCount(), 0);
}

TEST_F(FloatMessageTest, AnItemGlidesFadesReturnsToItsPoolAndThePanelCloses)
{
    FloatMessagePanel::ShowFloatMsg("hello");
    Settle();
    Lumo::FloatMessageItem* item = Panel()->m_Root->GetComponentInChildren<Lumo::FloatMessageItem>();
    ASSERT_NE(item, nullptr);
    const Engine::Ref<Lumo::FloatMessageItem> ref(item);
    EXPECT_EQ(item->gameObject()->layer(), 5);
    EXPECT_LT(item->transform()->localPosition().y, 300.0f);

    Frame(60); // the 1 s glide is over
    EXPECT_FLOAT_EQ(item->transform()->localPosition().y, 300.0f);
    EXPECT_LT(item->text()->color().a, 1.0f);
    int frames = 0;
    while (Panel() && Panel()->animItemCount() > 0 && frames < 60)
    {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 2); // the 0.5 s fade
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->gameObject()->layer(), 10);
    Frame(2);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_FALSE(ref); // the pool's items go with the panel
}

TEST_F(FloatMessageTest, ALongTextGrowsTheBackgroundByItsExtraHeight)
{
    FloatMessagePanel::ShowFloatMsg("short");
    Settle();
    Lumo::FloatMessageItem* item = Panel()->m_Root->GetComponentInChildren<Lumo::FloatMessageItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->bg()->rect().height, 120.0f);

    Lumo::FloatMsg longMsg{"a message long enough to wrap over several lines of the toast's text box, which is "
                           "seven hundred and sixty units wide"};
    item->SetFloatMsg(&longMsg);
    const float extra = item->text()->preferredHeight() - 80.0f;
    ASSERT_GT(extra, 0.0f);
    EXPECT_FLOAT_EQ(item->bg()->rect().height, 120.0f + extra);
}

TEST_F(FloatMessageTest, AMessageWhileQuittingIsIgnored)
{
    FloatMessagePanel::ShowFloatMsg("before");
    Settle();
    Engine::Player::PostQuit();
    Frame();
    Panel()->ShowMsg("after");
    EXPECT_EQ(Panel()->waitingCount(), 0);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"before"});
}

} // namespace
} // namespace UIPanelTests
