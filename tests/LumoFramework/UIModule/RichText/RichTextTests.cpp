// Texts that rewrite their own markup: emoji markers drawn as pictures, links coloured and tappable.
#include "Engine/Core/Debug.h"
#include "Engine/Core/Input.h"
#include "Engine/UI/EventSystem.h"
#include "LumoFramework/Scripts/Framework/UIModule/RichText/HyperLinkText.h"
#include "RichTextFixture.h"

namespace UIPanelTests
{
namespace
{

// Lays out texts with markup and checks what it turned into: picture quads for emoji, character
// ranges and click areas for links. These are read after a Frame, in which the text is laid out
// and drawn. The link tests also feed touches, which travel through the event system and the
// raycaster to the text; it raises onHrefClick, heard by the test's listener and by the text's own
// handler that opens the address. Debug captures show which addresses were opened or refused.
TEST_F(RichTextTest, KnownEmojiMarkersBecomePicturesFromTheirCells)
{
    Engine::Debug::Capture log;
    auto* text = Child("Emoji", {0, 0}, {500, 200})->AddComponent<Lumo::EmojiText>();
    text->SetFontSize(40);
    text->SetEmojiSheet(sheet.get());
    text->SetText("Hi [smile] and [nope] [star]!");
    Frame();
    ASSERT_EQ(text->emojiQuads().size(), 2u) << "the unknown marker stays text";
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "skipped emoji index line 4"));
    // [smile]: cell (0, 0, 0.5), inset by 0.5 / 64.
    const float i = 0.5f / 64;
    const Engine::Render::Quad& smile = text->emojiQuads()[0];
    EXPECT_FLOAT_EQ(smile.uv[0].x, i);
    EXPECT_FLOAT_EQ(smile.uv[0].y, i);
    // The inset of half a pixel, 0.5 / 64 = 0.0078, keeps smoothed sampling from picking up the
    // neighbouring quarter. The picture spans 0.0078 to 0.4922.
    EXPECT_FLOAT_EQ(smile.uv[2].x, 0.5f - i);
    EXPECT_FLOAT_EQ(smile.uv[2].y, 0.5f - i);
    EXPECT_FLOAT_EQ(text->emojiQuads()[1].uv[0].x, 0.5f + i);
    // Square pictures, in order along the line, inside the text's rect.
    const Engine::Render::Quad& star = text->emojiQuads()[1];
    // Width equals height although the text around it has uneven glyphs.
    EXPECT_NEAR(smile.position[2].x - smile.position[0].x, smile.position[2].y - smile.position[0].y, 0.01f);
    EXPECT_GT(smile.position[0].x, -250.0f + 40) << "after \"Hi \"";
    EXPECT_GT(star.position[0].x, smile.position[2].x + 100) << "after \" and [nope] \"";
    EXPECT_LT(star.position[2].x, 250.0f);

    text->SetSupportRichText(false);
    Frame();
    EXPECT_TRUE(text->emojiQuads().empty()) << "without rich text the markers are plain text";
}

TEST_F(RichTextTest, WithoutAnIndexTheTextIsPlain)
{
    // Removing the file is not enough, since an index that was already read would stay in use; the
    // reload drops it.
    std::filesystem::remove(m_Package / "Emoji" / "emoji.txt");
    Lumo::EmojiText::ReloadEmojiIndex();
    Engine::Debug::Capture log;
    auto* text = Child("Emoji", {0, 0}, {500, 200})->AddComponent<Lumo::EmojiText>();
    text->SetEmojiSheet(sheet.get());
    text->SetText("Hi [smile]");
    // Two frames, so that an error logged on each draw would be counted twice.
    Frame(2);
    EXPECT_TRUE(text->emojiQuads().empty());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1) << "one line, not one per draw";
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[EmojiText] no emoji index at"));
    // The text still has a width, so the missing index costs the pictures and not the text.
    EXPECT_GT(text->preferredWidth(), 0.0f);
}

class HyperLinkTextTest : public RichTextTest
{
protected:
    void SetUp() override
    {
        RichTextTest::SetUp();
        // Without an event system the fed touches would not be turned into clicks.
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        link = Child("Links", {0, 0}, {300, 400})->AddComponent<Lumo::HyperLinkText>();
        link->SetFontSize(30);
        link->onHrefClick +=
            Engine::Action<const std::string&>([this](const std::string& url) { clicked.push_back(url); });
    }

    // A tap at a point of the text's local space (the text sits in the middle of the screen).
    void Tap(Engine::Vector2 local)
    {
        // The canvas is as large as the screen and the text sits in its middle, so half the screen
        // is added: local (0, 0) is (270, 480).
        const Engine::Vector2 at{kWidth / 2.0f + local.x, kHeight / 2.0f + local.y};
        // Down and up use the same finger and point but separate frames, so that the event system
        // sees a press and then a release: a click.
        Engine::Input::FeedTouchDown(1, at);
        Frame();
        Engine::Input::FeedTouchUp(1, at);
        Frame();
    }

    static Engine::Vector2 Centre(const Lumo::ClickAreas& area)
    {
        return {(area.xMin + area.xMax) / 2, (area.yMin + area.yMax) / 2};
    }

    Lumo::HyperLinkText* link = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(HyperLinkTextTest, LinksAreColouredCountedAndTapped)
{
    link->hyperlinkColor = {1, 0, 0, 1};
    link->SetText("Read <b>our</b> <a href=https://example.com/terms>terms of use</a> or <a "
                  "href=http://example.com/x>this</a>.");
    Frame();
    const auto& links = link->hrefInfos();
    ASSERT_EQ(links.size(), 2u);
    // "Readour" is 7 counted characters; "termsofuse" 10.
    EXPECT_EQ(links[0].startIndex, 7);
    EXPECT_EQ(links[0].endIndex, 17);
    EXPECT_EQ(links[0].linkUrl, "https://example.com/terms");
    // Tags and spaces are not counted and the end is exclusive. The first link covers 7 to 16,
    // "or" takes 17 and 18, and "this" takes 19 to 22.
    EXPECT_EQ(links[1].startIndex, 19);
    EXPECT_EQ(links[1].endIndex, 23);
    // front() on an empty list is undefined, so the test stops here if a link got no area.
    ASSERT_FALSE(links[0].clickAreas.empty());
    ASSERT_FALSE(links[1].clickAreas.empty());

    Engine::Debug::Capture log;
    Tap(Centre(links[0].clickAreas.front()));
    Tap(Centre(links[1].clickAreas.front()));
    // One unit inside the 300 x 400 rectangle: the touch lands on the text but on no link, and
    // must add nothing.
    Tap({-149, -199}); // the text's empty lower-left corner
    // The listener hears both links, the http one too. What is refused is the opening, as the log
    // checks below show.
    EXPECT_EQ(clicked, (std::vector<std::string>{"https://example.com/terms", "http://example.com/x"}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "[Application] OpenURL https://example.com/terms"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning,
                             "[HyperLinkText] refused to open a link that is not https: http://example.com/x"));
    EXPECT_FALSE(log.Contains("OpenURL http://"));
}

TEST_F(HyperLinkTextTest, AWrappedLinkHasOneRectanglePerLine)
{
    // At size 30 the link does not fit on one line of the 300 unit wide text, so it has to break.
    link->SetText("Go to <a href=https://example.com>the very long help page</a> now");
    Frame();
    const auto& areas = link->hrefInfos().at(0).clickAreas;
    ASSERT_GE(areas.size(), 2u);
    // y grows upwards, so the lower line has the smaller value.
    EXPECT_GT(areas[0].yMin, areas[1].yMin) << "the second rectangle is on the next line";
    Tap(Centre(areas[1]));
    EXPECT_EQ(clicked, std::vector<std::string>{"https://example.com"});

    link->SetEnabled(false);
    Engine::Debug::Capture log;
    // Raised directly, because a disabled text would get no tap. This reaches the handler that
    // would open the address.
    link->onHrefClick.Invoke("https://example.com");
    EXPECT_FALSE(log.Contains("OpenURL")) << "a disabled text opens nothing";
}

TEST_F(HyperLinkTextTest, MarkupThatIsNotALinkStaysAsItIs)
{
    // In turn: no address, a space in the address, no closing tag, and a line break inside the
    // link. Each leaves the list of links empty. One text object is reused, so links from an
    // earlier string must not remain either.
    for (const std::string text : {"<a href=>empty</a>", "<a href=https://x y>space</a>", "<a href=https://x>open",
                                   "<a href=https://x>two\nlines</a>"})
    {
        link->SetText(text);
        EXPECT_TRUE(link->hrefInfos().empty()) << text;
    }
}

} // namespace
} // namespace UIPanelTests
