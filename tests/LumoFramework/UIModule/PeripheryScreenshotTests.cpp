// A test screen drawn through the offscreen renderer with the framework's list, text and effect widgets: a grid
// list, a looping list, emoji and link texts, gradients, a bent quad, a page curl and a sibling fade.
#include "Engine/Render/Image.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/Text.h"
#include "ListView/ListViewFixture.h"
#include "LumoFramework/Scripts/Framework/UIModule/ListView/UGridListView.h"
#include "LumoFramework/Scripts/Framework/UIModule/LoopScrollRect/ListView.h"
#include "LumoFramework/Scripts/Framework/UIModule/MeshEffect/AlphaGradient.h"
#include "LumoFramework/Scripts/Framework/UIModule/MeshEffect/Gradient.h"
#include "LumoFramework/Scripts/Framework/UIModule/MeshEffect/TestMeshEffect.h"
#include "LumoFramework/Scripts/Framework/UIModule/MeshEffect/UIMeshModify.h"
#include "LumoFramework/Scripts/Framework/UIModule/RichText/HyperLinkText.h"
#include "RichText/RichTextFixture.h"

namespace UIPanelTests
{
namespace
{

// Builds one screen from many widgets, draws it for a few frames, saves it as a PNG and samples
// the loaded picture. Widgets are placed from the screen's centre with y upwards, through the
// helpers of the rich text fixture, which also supplies the renderer and the emoji sheet. Each
// list is fully set up before it is filled, since filling binds the first cells. The checks are
// coarse colour limits and item counts, with no stored picture to compare against.
Engine::Text* Label(Engine::GameObject* object, int size, Engine::Color color)
{
    auto* text = object->AddComponent<Engine::Text>();
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    return text;
}

class PeripheryScreenshotTest : public RichTextTest
{
};

TEST_F(PeripheryScreenshotTest, TheListTextAndEffectWidgetsAreDrawn)
{
    root->AddComponent<Engine::Image>()->SetColor({0.07f, 0.2f, 0.2f, 1});

    // A grid list of 10,000 items scrolled into its rows, at the top left.
    ListViewTests::BasicListFixture<Lumo::UGridListView> grid;
    grid.Build(root->transform());
    // Build has to come first, as it makes the template and the scroll view. Cell size and spacing
    // are then set before SetDataCount, so that the layout uses them: 100 + 10 gives rows 110
    // apart.
    ListViewTests::ListFixture::Rect(grid.cellTemplate)->SetSizeDelta({180, 100});
    grid.list->spacing = {10, 10};
    Rect(grid.scroll->gameObject())->SetAnchoredPosition({-135, 200});
    // Set before SetDataCount, so the first cells already get their numbers.
    grid.list->SetCellRenderAction(
        [](Engine::RectTransform* item, int index)
        {
            auto* label = item->GetComponentInChildren<Engine::Text>(true);
            label->SetFontSize(60);
            label->SetText(std::to_string(index));
        });
    // The list is shrunk by scale, not by size, so its layout and ScrollTo keep working in
    // unscaled units.
    Rect(grid.scroll->gameObject())->SetLocalScale({0.4f, 0.35f, 1});
    grid.list->SetDataCount(10000);
    // 33040 units: 300 whole rows and 40 units of the next, so the view's top edge cuts through a
    // row.
    grid.ScrollTo(110 * 300 + 40);

    // A looping list of items taken from a pool, in a grid of two columns, at the top right.
    Engine::GameObject* loopView = Child("Loop", {140, 200}, {240, 340});
    loopView->AddComponent<Engine::Image>()->SetColor({0.1f, 0.12f, 0.25f, 1});
    // The looping list keeps items a little beyond its view; the mask stops those from being drawn
    // outside it.
    loopView->AddComponent<Engine::RectMask2D>();
    Engine::GameObject* loopContent = Engine::GameObject::Create("Content", loopView->transform(), true);
    auto* layout = loopContent->AddComponent<Engine::GridLayoutGroup>();
    // Two columns take 2 x 110 + 10 = 230 of the view's 240 units; the lines are 70 apart.
    layout->SetCellSize({110, 60});
    layout->SetSpacing({10, 10});
    layout->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(2);
    Engine::GameObject* cell = Child("LoopCell", {0, 0}, {110, 60});
    cell->AddComponent<Engine::Image>()->SetColor({0.95f, 0.7f, 0.35f, 1});
    Label(Engine::GameObject::Create("Label", cell->transform(), true), 26, {0.15f, 0.1f, 0.1f, 1});
    // Anchors at opposite corners make the label stretch with its cell.
    Rect(cell->transform()->GetChild(0)->gameObject())->SetAnchorMin({0, 0});
    Rect(cell->transform()->GetChild(0)->gameObject())->SetAnchorMax({1, 1});
    // Switched off once it is complete: it serves as a template and must not show up on the screen
    // itself.
    cell->SetActive(false);
    auto* loop = loopView->AddComponent<Lumo::ListView>();
    loop->SetContent(Rect(loopContent));
    loop->SetViewport(Rect(loopView));
    loop->m_PrefabGameObject = cell;
    loop->totalCount = 10000;
    // The argument true lets the search find the label even while the item is inactive.
    loop->cellUpdateDelegate = [](Engine::Transform* item, int index)
    { item->GetComponentInChildren<Engine::Text>(true)->SetText("#" + std::to_string(index)); };
    // Comes last, because it needs the count, the template and the delegate. Item 5000 is even, so
    // it starts a line of two.
    loop->RefillCells(5000);

    // Emoji and link texts.
    auto* emoji = Child("Emoji", {0, -5}, {500, 70})->AddComponent<Lumo::EmojiText>();
    emoji->SetFontSize(40);
    emoji->SetColor({1, 0.97f, 0.88f, 1});
    emoji->SetAlignment(Engine::TextAnchor::MiddleCenter);
    // The text gets a plain pointer; the fixture's shared pointer keeps the sheet alive through
    // the test.
    emoji->SetEmojiSheet(sheet.get());
    emoji->SetText("Great [smile] match [star]!");
    auto* link = Child("Link", {0, -70}, {500, 60})->AddComponent<Lumo::HyperLinkText>();
    link->SetFontSize(32);
    link->SetColor({0.9f, 0.9f, 0.9f, 1});
    link->SetAlignment(Engine::TextAnchor::MiddleCenter);
    link->hyperlinkColor = {0.45f, 0.75f, 1, 1};
    link->SetText("Read the <a href=https://example.com/terms>terms of use</a>");

    // Gradients on an image and on a title, a bent quad, a page curl and a fading row.
    Engine::GameObject* band = Child("Band", {-150, -190}, {200, 140});
    band->AddComponent<Engine::Image>();
    auto* gradient = band->AddComponent<Lumo::Gradient>();
    gradient->topColor = {1, 0.85f, 0.2f, 1};
    gradient->bottomColor = {0.85f, 0.2f, 0.3f, 1};
    Engine::GameObject* title = Child("Title", {0, 430}, {500, 90});
    Label(title, 64, Engine::Color::white())->SetText("Mahjong");
    auto* titleGradient = title->AddComponent<Lumo::Gradient>();
    titleGradient->topColor = {1, 0.95f, 0.5f, 1};
    titleGradient->bottomColor = {1, 0.45f, 0.1f, 1};
    Engine::GameObject* bent = Child("Bent", {100, -190}, {200, 140});
    bent->AddComponent<Engine::Image>()->SetColor({0.4f, 0.8f, 0.6f, 1});
    // One position per corner, in the order bottom-left, top-left, top-right, bottom-right,
    // measured from the image's middle. Four are needed for the quad to be replaced.
    bent->AddComponent<Lumo::UIMeshModify>()->m_BindPos = {{-90, -70, 0}, {-60, 70, 0}, {100, 50, 0}, {70, -60, 0}};
    Engine::GameObject* page = Child("Page", {-110, -385}, {180, 180});
    // The four coloured quarters of the sheet make the bend easy to see in the saved picture.
    page->AddComponent<Engine::RawImage>()->SetTexture(sheet.get());
    auto* curl = page->AddComponent<Lumo::TestMeshEffect>();
    curl->apex = -300;
    curl->theta = 0.8f;
    curl->rho = 0.35f;
    Engine::GameObject* row = Child("Row", {150, -360}, {200, 40});
    for (int i = 0; i < 5; ++i)
    {
        Engine::GameObject* dot = Engine::GameObject::Create("Dot", row->transform(), true);
        // Five dots of 30 units at -80, -40, 0, 40 and 80 span -95 to 95, inside the row's 200.
        Rect(dot)->SetAnchoredPosition({-80.0f + i * 40, 0});
        Rect(dot)->SetSizeDelta({30, 30});
        dot->AddComponent<Engine::Image>()->SetColor({1, 1, 1, 1});
        dot->AddComponent<Lumo::AlphaGradient>();
    }

    // The lists, the fade and the texts do their work during frames, so some have to pass before
    // the pixels are read.
    Frame(5);
    const std::string path = testing::TempDir() + "lumo_ui_periphery.png";
    ASSERT_TRUE(renderer->ReadPixels().SavePng(path));
    std::optional<Engine::Render::Image> shot = Engine::Render::Image::Load(path);
    ASSERT_TRUE(shot);
    // Image rows count downwards, so y is subtracted: (-150, -130) becomes pixel (120, 610).
    const auto at = [&](Engine::Vector2 centreOffset)
    {
        return shot->GetPixel(static_cast<int>(kWidth / 2.0f + centreOffset.x),
                              static_cast<int>(kHeight / 2.0f - centreOffset.y));
    };
    // The band: yellow at its top, red at its bottom.
    EXPECT_GT(at({-150, -130}).g, 150);
    // The band spans y from -260 to -120, so both points lie just inside it. Green runs from 0.2
    // at the bottom to 0.85 at the top: about 57 of 255 here and about 205 at the upper point.
    EXPECT_LT(at({-150, -255}).g, 100);
    EXPECT_GT(at({-150, -255}).r, 150);
    // The emoji pictures were laid out, the looping list holds only its view's items.
    EXPECT_EQ(emoji->emojiQuads().size(), 2u);
    // Even with 100 units kept at both ends, 540 units touch at most 9 lines of 70, which is 18
    // items.
    EXPECT_LE(loop->presentCount(), 20);
    // The list adds and drops whole lines, so with two columns the first item's index is even.
    EXPECT_EQ(loop->itemTypeStart() % 2, 0);
}

} // namespace
} // namespace UIPanelTests
