// A test screen drawn through the offscreen renderer with the framework's widgets: a recycling list scrolled into
// its items, a two-step progress bar at 0.75, a four-step bar, a count label and a float message on its panel.
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/SdlRenderer.h"
#include "ListView/ListViewFixture.h"
#include "LumoFramework/Scripts/Framework/UIModule/EngineUI.h"
#include "LumoFramework/Scripts/Framework/UIModule/FloatMessagePanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/MultiStepProgressBar.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/StepProgressBar.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/TextCountChanger.h"
#include "UIPanelTest.h"

namespace UIPanelTests
{
namespace
{

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// With both anchors at one point the size delta is the real size and the position is an offset
// from that point, so the tests can work in plain pixels. The rectangle is returned for further
// calls such as setting the pivot.
Engine::RectTransform* Place(Engine::GameObject* object, Engine::Vector2 anchor, Engine::Vector2 position,
                             Engine::Vector2 size)
{
    auto* rect = static_cast<Engine::RectTransform*>(object->transform());
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

// Draws a dark track with a coloured fill of the same size on top and returns the fill, which is
// what the progress bars drive. The track's pivot is on its left edge, so the position's x is
// where the bar starts.
Engine::Image* Bar(Engine::Transform* parent, Engine::Vector2 position, float width, Engine::Color color)
{
    Engine::GameObject* back = Engine::GameObject::Create("Back", parent, true);
    Place(back, {0, 0.5f}, position, {width, 40})->SetPivot({0, 0.5f});
    back->AddComponent<Engine::Image>()->SetColor({0.15f, 0.15f, 0.18f, 1});
    Engine::GameObject* fill = Engine::GameObject::Create("Fill", back->transform(), true);
    Place(fill, {0.5f, 0.5f}, {0, 0}, {width, 40});
    auto* image = fill->AddComponent<Engine::Image>();
    image->SetColor(color);
    // The fill amount has an effect only on an image of the filled type; otherwise every bar would
    // be drawn full.
    image->SetType(Engine::Image::Type::Filled);
    image->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    return image;
}

class WidgetsScreenshotTest : public UIPanelTest
{
protected:
    void SetUp() override
    {
        UIPanelTest::SetUp();
        // Screen and renderer get the same size, so layout coordinates match pixels in the saved
        // picture.
        Engine::Screen::SetSize(kWidth, kHeight);
        renderer = Engine::Render::SdlRenderer::CreateOffscreen(kWidth, kHeight);
        ASSERT_TRUE(renderer);
        // Graphics receives a plain pointer while the fixture keeps ownership, so TearDown has to
        // clear it before the renderer is destroyed.
        Engine::Render::Graphics::SetRenderer(renderer.get());
        // The float message panel is looked up by id, so its template path must be registered
        // before a message is shown.
        Lumo::UIDataTable::AddPanelData(static_cast<int>(Lumo::EngineUI::FloatMessagePanel),
                                        "Resources/UI/Test/FloatMessagePanel", typeid(void), true, 0);
    }
    void TearDown() override
    {
        Engine::Render::Graphics::SetRenderer(nullptr);
        UIPanelTest::TearDown();
    }

    std::unique_ptr<Engine::Render::SdlRenderer> renderer;
};

TEST_F(WidgetsScreenshotTest, TheWidgetsAreDrawn)
{
    Engine::GameObject* root = Engine::GameObject::Create("Screen", nullptr, true);
    // An overlay canvas, drawn over the UI camera's panels: the toast gets its own screenshot below.
    root->AddComponent<Engine::Canvas>();
    Place(root, {0, 0}, {kWidth / 2.0f, kHeight / 2.0f}, {kWidth, kHeight});
    root->AddComponent<Engine::Image>()->SetColor({0.05f, 0.22f, 0.2f, 1});

    ListViewTests::ListFixture list;
    list.Build(root->transform());
    // Scaled by 0.8 and 0.5, the 600 by 1000 list covers 480 by 500 pixels.
    Place(list.scroll->gameObject(), {0.5f, 1}, {0, -300}, {600, 1000})->SetLocalScale({0.8f, 0.5f, 1});
    list.list->SetDataCount(10000);
    // Scrolls past 41 rows of 110 and 30 into the next, so row 41 is cut at the top and row 42 is
    // in view. The check on cell 42 below relies on this.
    list.ScrollTo(110 * 41 + 30);
    Frame();

    Engine::GameObject* bars = Engine::GameObject::Create("Bars", root->transform(), true);
    Place(bars, {0, 0}, {kWidth / 2.0f, 180}, {kWidth, 300});
    auto* multi = bars->AddComponent<Lumo::MultiStepProgressBar>();
    multi->m_TargetImages = {Bar(bars->transform(), {40, 60}, 220, {0.9f, 0.75f, 0.3f, 1}),
                             Bar(bars->transform(), {280, 60}, 220, {0.85f, 0.3f, 0.25f, 1})};
    multi->m_Precents = {0.5f, 0.5f};
    multi->SetProgress(0.75f);
    auto* steps = Engine::GameObject::Create("Steps", bars->transform(), true)->AddComponent<Lumo::StepProgressBar>();
    // Bars 100 wide at a pitch of 120 leave gaps of 20; the last one ends at x = 500.
    for (int i = 0; i < 4; ++i)
        steps->m_TargetImages.emplace_back(Bar(bars->transform(), {40.0f + i * 120, -10}, 100, {0.4f, 0.8f, 0.6f, 1}));
    steps->SetProgress(0.6f);

    Engine::GameObject* count = Engine::GameObject::Create("Count", root->transform(), true);
    Place(count, {0.5f, 0}, {0, 60}, {400, 80});
    auto* label = count->AddComponent<Engine::Text>();
    label->SetFontSize(56);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetColor({1, 0.96f, 0.85f, 1});
    count->AddComponent<Lumo::TextCountChanger>()->SetCount(42);

    Frame(10);
    const std::string path = testing::TempDir() + "lumo_ui_widgets.png";
    // The picture is saved and loaded again, so the checks read what the file holds.
    ASSERT_TRUE(renderer->ReadPixels().SavePng(path));
    std::optional<Engine::Render::Image> image = Engine::Render::Image::Load(path);
    ASSERT_TRUE(image);

    // The bars: the two-step bar at 0.75 fills its first step and half its second.
    auto lit = [&](int x, int y)
    {
        const auto c = image->GetPixel(x, y);
        // The sum runs to 765. The dark track comes to about 122 and the duller of the two fills
        // to about 357, so 300 separates them.
        return c.r + c.g + c.b > 300;
    };
    // The bars' parent is centred 180 above the bottom and the two-step bar 60 above that; image
    // rows count from the top. The second step starts at x = 280 and is 220 wide, so half full it
    // ends at 390: 380 is lit and 480 is not.
    const int barY = kHeight - 240;
    EXPECT_TRUE(lit(60, barY));
    EXPECT_TRUE(lit(250, barY));
    EXPECT_TRUE(lit(380, barY));
    EXPECT_FALSE(lit(480, barY));
    EXPECT_NE(list.list->GetCellRootByIndex(42), nullptr);

    // The overlay would cover the toast, so it is hidden first.
    root->SetActive(false);
    Lumo::FloatMessagePanel::ShowFloatMsg("Opening the toast panel");
    // The first message has to open the panel, so time is given for that before the message that
    // is measured is sent.
    Settle();
    Frame(60);
    Lumo::FloatMessagePanel::ShowFloatMsg("A float message");
    Frame(20);
    const std::string toastPath = testing::TempDir() + "lumo_ui_float_message.png";
    ASSERT_TRUE(renderer->ReadPixels().SavePng(toastPath));
    std::optional<Engine::Render::Image> toast = Engine::Render::Image::Load(toastPath);
    ASSERT_TRUE(toast);
    // The newest toast's near-white text in the middle of the screen.
    int bright = 0;
    // Only the 100 rows just above the middle are searched. A sum above 600 of 765 means near
    // white, and more than 200 such pixels are needed, so a few stray ones do not pass.
    for (int y = kHeight / 2 - 100; y < kHeight / 2; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const auto c = toast->GetPixel(x, y);
            bright += c.r + c.g + c.b > 600 ? 1 : 0;
        }
    EXPECT_GT(bright, 200);
}

} // namespace
} // namespace UIPanelTests
