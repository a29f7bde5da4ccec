// A test panel with self-translating texts drawn through the offscreen renderer in English, Russian and Thai:
// every text shows the table's text of its key, every glyph of it is drawn, and the frames differ.
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/SdlRenderer.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"
#include "LumoFramework/Scripts/Framework/I18NModule/MyTMP.h"
#include "UIPanelTest.h"

#include <optional>

using Lumo::AllLanguage;
using Lumo::I18NMgr;

namespace UIPanelTests
{
namespace
{

// Used for both the screen and the renderer, so that the layout fills the saved frame exactly.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

class LanguageScreenshotTest : public UIPanelTest
{
protected:
    void SetUp() override
    {
        UIPanelTest::SetUp();
        Engine::Screen::SetSize(kWidth, kHeight);
        renderer = Engine::Render::SdlRenderer::CreateOffscreen(kWidth, kHeight);
        ASSERT_TRUE(renderer);
        Engine::Render::Graphics::SetRenderer(renderer.get());
    }
    void TearDown() override
    {
        // Graphics holds a plain pointer to a renderer owned by the fixture, so it is cleared
        // before the fixture is destroyed.
        Engine::Render::Graphics::SetRenderer(nullptr);
        UIPanelTest::TearDown();
    }

    // Runs a frame first so that the latest language is drawn. The picture is saved and read back,
    // so the comparisons work on what the file holds. A failed load gives an empty image, which
    // the later width check catches.
    Engine::Render::Image Screenshot(const std::string& name)
    {
        Frame();
        const std::string path = testing::TempDir() + name;
        EXPECT_TRUE(renderer->ReadPixels().SavePng(path));
        std::optional<Engine::Render::Image> image = Engine::Render::Image::Load(path);
        EXPECT_TRUE(image);
        return image ? *image : Engine::Render::Image();
    }

    // Pixels much brighter than the panel's dark background.
    static int TextPixels(const Engine::Render::Image& image)
    {
        int lit = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
            {
                const auto c = image.GetPixel(x, y);
                // The channel sum runs from 0 to 765. A grey of 130 gives 390 and is not counted,
                // while 134 gives 402 and is.
                lit += (c.r + c.g + c.b) > 400 ? 1 : 0;
            }
        return lit;
    }

    // Compares the red channel alone, which is enough to notice text that moved or changed shape.
    // The loop follows the size of `a`, so `b` must be at least as large.
    static int Differences(const Engine::Render::Image& a, const Engine::Render::Image& b)
    {
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                count += a.GetPixel(x, y).r != b.GetPixel(x, y).r ? 1 : 0;
        return count;
    }

    // Called straight after ChangeLanguage with no frame in between, so the texts have to be
    // updated within that call. A panel without texts would pass here; the count of bright pixels
    // covers that case.
    void ExpectTranslated(LanguagePanel* panel, AllLanguage lan)
    {
        for (Lumo::MyTMP* text : panel->GetComponentsInChildren<Lumo::MyTMP>())
        {
            EXPECT_EQ(text->text(), I18NMgr::S()->GetFormatLanguageStr(lan, text->key)) << Lumo::EnumName(lan);
            EXPECT_EQ(text->missingGlyphCount(), 0) << Lumo::EnumName(lan) << ": " << text->text();
        }
    }

    std::unique_ptr<Engine::Render::SdlRenderer> renderer;
};

TEST_F(LanguageScreenshotTest, PanelShowsItsTextsInEnglishRussianAndThai)
{
    // English is set before the panel opens, and the other two while it is open, so both the first
    // fill and a live switch are tested.
    I18NMgr::S()->ChangeLanguage(AllLanguage::English);
    Mgr().OpenPanel<LanguagePanel>();
    Settle();
    LanguagePanel* panel = Mgr().FindPanel<LanguagePanel>();
    ASSERT_NE(panel, nullptr);

    ExpectTranslated(panel, AllLanguage::English);
    const Engine::Render::Image english = Screenshot("lumo_ui_language_english.png");

    I18NMgr::S()->ChangeLanguage(AllLanguage::Russian);
    ExpectTranslated(panel, AllLanguage::Russian);
    const Engine::Render::Image russian = Screenshot("lumo_ui_language_russian.png");

    I18NMgr::S()->ChangeLanguage(AllLanguage::Thai);
    ExpectTranslated(panel, AllLanguage::Thai);
    const Engine::Render::Image thai = Screenshot("lumo_ui_language_thai.png");

    // The widths are asserted before the frames are compared pixel by pixel. The limits are low
    // against the 518400 pixels of a frame, leaving room for small changes in font or layout.
    for (const Engine::Render::Image* image : {&english, &russian, &thai})
    {
        ASSERT_EQ(image->width(), kWidth);
        EXPECT_GT(TextPixels(*image), 2000);
    }
    EXPECT_GT(Differences(english, russian), 1000);
    EXPECT_GT(Differences(russian, thai), 1000);
    EXPECT_GT(Differences(english, thai), 1000);
}

} // namespace
} // namespace UIPanelTests
