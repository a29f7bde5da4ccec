// Quads the graphics emit (sliced and filled images, preserved aspect) and the canvas scaler's factor.
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Text.h"
#include "UITestSupport.h"

#include <cmath>

namespace Engine::UITest
{
namespace
{

// Sums the signed shoelace area of the quads, walking the four corners in order and closing with
// corner 3 to 0. The sign is removed only from the total, so either winding works as long as the
// quads share it; mixed windings would cancel out. Quads folded to a triangle by a repeated corner
// still count correctly.
float Area(const std::vector<Render::Quad>& quads)
{
    float total = 0.0f;
    for (const Render::Quad& q : quads)
        for (int i = 0; i < 4; ++i)
        {
            const Vector2& a = q.position[i];
            const Vector2& b = q.position[(i + 1) % 4];
            total += (a.x * b.y - b.x * a.y) * 0.5f;
        }
    return std::fabs(total);
}

// Holds one image with a 60x30 sprite whose borders are 10 wide at the sides and 5 high at top and
// bottom. Tests change the image's settings and inspect the quads it emits.
class GraphicsTest : public UITestBase
{
protected:
    void SetUp() override
    {
        UITestBase::SetUp();
        texture = std::make_shared<Texture2D>(60, 30, "Art");
        sprite = Sprite::Create(texture, {0, 0, 60, 30}, {0.5f, 0.5f}, 100.0f, {10, 5, 10, 5}, "Panel");
        // Stops the set-up here if there is no sprite, since the image is given the raw pointer
        // below.
        ASSERT_TRUE(sprite);
        image = Make("Image", MakeCanvas("Canvas")->transform(), {0, 0, 100, 100});
        image->SetSprite(sprite.get());
    }

    // Asks the image for its quads in a rect of the test's choice, so the shape can vary without
    // resizing the object or running a frame.
    std::vector<Render::Quad> Mesh(const Rect& rect)
    {
        std::vector<Render::Quad> quads;
        image->PopulateMesh(quads, rect);
        return quads;
    }

    // The image gets only a raw pointer to the sprite; these members own the texture and the
    // sprite for the length of the test.
    std::shared_ptr<Texture2D> texture;
    std::shared_ptr<Sprite> sprite;
    Image* image = nullptr;
};

TEST_F(GraphicsTest, SlicedImageKeepsBordersAndShrinksThemWhenTooSmall)
{
    image->SetType(Image::Type::Sliced);
    std::vector<Render::Quad> quads = Mesh({0, 0, 100, 40});
    // The quads run row by row from the bottom-left, so 0 is that corner and 4 the centre. Within
    // a quad, position 0 is the bottom-left and 2 the top-right.
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_EQ(quads[0].position[2], Vector2(10, 5)) << "bottom-left corner is the border's size";
    // The corner shows exactly the border's part of the 60x30 texture, whatever size the image is
    // drawn at.
    EXPECT_EQ(quads[0].uv[2], Vector2(10.0f / 60, 5.0f / 30));
    EXPECT_EQ(quads[4].position[0], Vector2(10, 5)) << "centre";
    EXPECT_EQ(quads[4].position[2], Vector2(90, 35));
    // The full 100x40 shows that the nine quads neither overlap nor leave gaps.
    EXPECT_FLOAT_EQ(Area(quads), 4000.0f);

    // The side borders need 10 + 10 = 20 but have 10, so they are halved to 5. The height of 40 is
    // enough, so the vertical borders stay 5.
    quads = Mesh({0, 0, 10, 40});
    EXPECT_EQ(quads.front().position[2], Vector2(5, 5)) << "borders scaled to fit 10 wide";
    image->SetFillCenter(false);
    EXPECT_EQ(Mesh({0, 0, 100, 40}).size(), 8u);
    // A sliced image asks for no more than its borders: 10 + 10 wide and 5 + 5 high.
    EXPECT_FLOAT_EQ(image->minWidth(), 20.0f);
    EXPECT_FLOAT_EQ(image->preferredHeight(), 10.0f);
}

TEST_F(GraphicsTest, FilledImageCoversItsFillAmount)
{
    image->SetType(Image::Type::Filled);
    struct Case
    {
        Image::FillMethod method;
        int origin;
        float amount;
        float area; // of a 100x100 rect
    };
    // Radial amounts are shares of an angle, and these match shares of area because the rect is
    // square and the sweeps end on its edges' middles, corners or diagonals. An eighth of
    // Radial360 is 45 degrees about the centre: a triangle of 50 * 50 / 2 = 1250.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.3f, 3000}, {Image::FillMethod::Horizontal, 1, 0.3f, 3000},
        {Image::FillMethod::Vertical, 0, 0.75f, 7500},  {Image::FillMethod::Radial90, 0, 0.5f, 5000},
        {Image::FillMethod::Radial180, 0, 0.5f, 5000},  {Image::FillMethod::Radial360, 0, 0.125f, 1250},
        {Image::FillMethod::Radial360, 2, 0.25f, 2500}, {Image::FillMethod::Radial360, 0, 0.5f, 5000},
        {Image::FillMethod::Radial360, 3, 0.75f, 7500}, {Image::FillMethod::Radial360, 0, 1.0f, 10000},
        {Image::FillMethod::Radial360, 0, 0.0f, 0},
    };
    for (const Case& c : cases)
    {
        // The image is shared by the cases, so each sets method, origin and amount again.
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        EXPECT_NEAR(Area(Mesh({0, 0, 100, 100})), c.area, 1.0f)
            << "method " << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
    }
    image->SetFillMethod(Image::FillMethod::Horizontal);
    image->SetFillOrigin(1);
    image->SetFillAmount(0.25f);
    std::vector<Render::Quad> quads = Mesh({0, 0, 100, 100});
    EXPECT_EQ(quads[0].position[0], Vector2(75, 0)) << "filled from the right";
    // The visible quarter starts at u 0.75: filling crops the sprite and does not squeeze it.
    EXPECT_FLOAT_EQ(quads[0].uv[0].x, 0.75f);
}

TEST_F(GraphicsTest, PreserveAspectFitsTheSpriteByPivotAndNativeSizeUsesIt)
{
    image->SetPreserveAspect(true);
    // The pivot decides where the fitted sprite sits. At width 100 it is 50 high, and the spare 50
    // is split evenly, giving y -25 to 25.
    RectOf(image->gameObject())->SetPivot({0.5f, 0.5f});
    std::vector<Render::Quad> quads = Mesh({-50, -50, 100, 100});
    EXPECT_EQ(quads[0].position[0], Vector2(-50, -25)) << "2:1 sprite centred in a square";
    EXPECT_EQ(quads[0].position[2], Vector2(50, 25));

    image->SetNativeSize();
    EXPECT_EQ(RectOf(image->gameObject())->sizeDelta(), Vector2(60, 30));
    // An image that is not sliced prefers its sprite's whole width, not just the borders.
    EXPECT_FLOAT_EQ(image->preferredWidth(), 60.0f);
}

TEST_F(GraphicsTest, TruncatedTextShowsWholeLinesOnly)
{
    // At 60 units wide each word takes a line of its own, so a third of the preferred height is
    // one line.
    Text* text = Make<Text>("Text", image->canvas()->transform(), {0, 0, 60, 10});
    text->SetFontSize(20);
    text->SetText("one two three");
    float line = text->preferredHeight() / 3.0f;
    struct Case
    {
        float height;
        size_t quads;
        float shownHeight;
    };
    // Below one line nothing is drawn, at 1.5 lines one is, and the extra unit in the last case
    // keeps rounding from costing the third line. The text shown is a single quad however many
    // lines it has.
    const Case cases[] = {{line * 0.9f, 0, 0}, {line * 1.5f, 1, line}, {line * 3.0f + 1, 1, line * 3}};
    for (const Case& c : cases)
    {
        std::vector<Render::Quad> quads;
        text->PopulateMesh(quads, {0, 0, 60, c.height});
        // Ends the test on a wrong count, so that quads[0] below is not read from an empty list.
        ASSERT_EQ(quads.size(), c.quads) << c.height;
        if (c.quads)
        {
            EXPECT_NEAR(quads[0].position[1].y - quads[0].position[0].y, c.shownHeight, 1.0f) << c.height;
        }
    }
    text->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
    std::vector<Render::Quad> quads;
    text->PopulateMesh(quads, {0, 0, 60, line * 0.5f});
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].position[1].y - quads[0].position[0].y, line * 3, 1.0f) << "overflow shows every line";
}

TEST_F(GraphicsTest, CanvasScalerMatchesWidthOrHeight)
{
    struct Case
    {
        int width, height;
        float match;
        float factor;
    };
    // Match 0 scales by width / 1080 and match 1 by height / 1920, so 2400 / 1920 = 1.25. Between
    // them the ratios blend logarithmically: 2 for the width and 1 for the height give sqrt(2) at
    // 0.5, where a plain average would give 1.5.
    const Case cases[] = {
        {1080, 1920, 0.0f, 1.0f},
        {540, 960, 0.0f, 0.5f},
        {1080, 2400, 0.0f, 1.0f},
        {1080, 2400, 1.0f, 1.25f},
        {2160, 1920, 0.5f, std::sqrt(2.0f)},
    };
    Canvas* canvas = MakeCanvas("Scaled");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    for (const Case& c : cases)
    {
        Screen::SetSize(c.width, c.height);
        scaler->SetMatchWidthOrHeight(c.match);
        // No frame is stepped here, so the factor has to be up to date right after the setter.
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f) << c.width << "x" << c.height << " match " << c.match;
        // The canvas measures the screen in scaled units: 1080x2400 at 1.25 becomes 864x1920.
        EXPECT_TRUE(Vector2::Approximately(RectOf(canvas->gameObject())->rect().size(),
                                           Vector2(c.width / c.factor, c.height / c.factor)));
    }
    scaler->SetMatchWidthOrHeight(0.0f);
    // Nothing is set on the scaler after this resize, so only the frame step can bring the new
    // factor in.
    Screen::SetSize(400, 800);
    Step();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 400.0f / 1080.0f) << "follows the screen every frame";
    // The canvas sits at the centre of the 400x800 screen.
    EXPECT_EQ(RectOf(canvas->gameObject())->position(), Vector3(200, 400, 0));
}

} // namespace
} // namespace Engine::UITest
