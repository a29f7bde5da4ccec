// Skeleton glows and particles drawn by the UI into an offscreen renderer: where they show, how particles sort
// against canvases, and the particle material's clipping rectangle.
#include "AnimationTestFixture.h"
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Animation/SkeletonGraphic.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Screen.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"

namespace Engine
{
namespace
{
using Render::Color32;

constexpr int kScreen = 200;

class AnimationRenderTest : public AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        Screen::SetSize(kScreen, kScreen);
        renderer = Render::SdlRenderer::CreateOffscreen(kScreen, kScreen);
        ASSERT_TRUE(renderer);
        Render::Graphics::SetRenderer(renderer.get());
        Render::Graphics::SetClearColor(Color::black());
        canvas = MakeCanvas("Canvas", 0);
    }
    void TearDown() override
    {
        Render::Graphics::SetRenderer(nullptr);
        AnimationTest::TearDown();
    }

    static Canvas* MakeCanvas(const std::string& name, int order)
    {
        auto* made = GameObject::Create(name, nullptr, true)->AddComponent<Canvas>();
        made->SetSortingOrder(order);
        return made;
    }
    // Placed by screen pixels (the canvas's bottom-left corner is the screen's).
    static GameObject* Node(const std::string& name, Transform* parent, Rect pixels)
    {
        GameObject* go = GameObject::Create(name, parent, true);
        auto* rect = dynamic_cast<RectTransform*>(go->transform());
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition(pixels.center());
        rect->SetSizeDelta(pixels.size());
        return go;
    }
    // One still square particle of `size` at the node's centre.
    ParticleSystem* Particles(Transform* parent, Vector2 centre, float size, Color color)
    {
        GameObject* go = Node("Particles", parent, {centre.x, centre.y, 0, 0});
        go->SetActive(false);
        auto* system = go->AddComponent<ParticleSystem>();
        system->burstCount = 1;
        system->emissionRate = 0;
        system->startSpeed = 0;
        system->startSize = size;
        system->startColor = color;
        system->startLifetime = 100;
        go->AddComponent<ParticleSystemRenderer>();
        go->SetActive(true);
        return system;
    }
    Color32 Pixel(int x, int y) const
    {
        Render::Image image = renderer->ReadPixels();
        return image.GetPixel(x, image.height() - 1 - y); // rows run top-down
    }
    void Frame(float seconds = 0.0625f) { Player::Step(seconds); }

    std::unique_ptr<Render::SdlRenderer> renderer;
    Canvas* canvas = nullptr;
};

TEST_F(AnimationRenderTest, SkeletonGlowsInItsRectAndPulsesWithItsAnimation)
{
    auto data = SkeletonData::Parse(R"({"animations": [{"name": "idle", "duration": 1}]})", "fx");
    ASSERT_TRUE(data);
    auto* skeleton = Node("Skeleton", canvas->transform(), {20, 20, 60, 60})->AddComponent<SkeletonGraphic>();
    skeleton->SetColor({1, 0, 0, 1});
    Frame();
    EXPECT_EQ(Pixel(50, 50).r, 0); // no skeleton data: nothing drawn

    skeleton->skeletonData = data.get();
    skeleton->SetAnimation(0, "idle", true);
    Frame(1.0f / 128);
    const Color32 start = Pixel(50, 50);
    EXPECT_GT(start.r, 200);
    EXPECT_EQ(start.g, 0);
    EXPECT_GT(Pixel(35, 50).r, 0);
    EXPECT_EQ(Pixel(15, 50).r, 0); // outside the rect
    EXPECT_EQ(Pixel(50, 85).r, 0);

    skeleton->Advance(0.5f - 1.0f / 64); // half-way through the pass: dimmer
    Frame(1.0f / 128);
    EXPECT_LT(Pixel(50, 50).r, start.r - 50);
    EXPECT_GT(Pixel(50, 50).r, 0);
}

TEST_F(AnimationRenderTest, ParticlesSortByTheirOrderAmongCanvases)
{
    ParticleSystem* system = Particles(canvas->transform(), {150, 150}, 30, {0, 1, 0, 1});
    Canvas* cover = MakeCanvas("Cover", 3);
    Node("Blue", cover->transform(), {120, 120, 60, 60})->AddComponent<Image>()->SetColor({0, 0, 1, 1});
    ParticleSystemRenderer* renderer = system->renderer();

    renderer->sortingOrder = 5; // over the cover, though its canvas is under it
    Frame();
    EXPECT_EQ(Pixel(150, 150), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(125, 125), (Color32{0, 0, 255, 255})); // beside the particle
    EXPECT_EQ(Pixel(50, 50), (Color32{0, 0, 0, 255}));

    renderer->sortingOrder = 1;
    Frame();
    EXPECT_EQ(Pixel(150, 150), (Color32{0, 0, 255, 255}));

    cover->gameObject()->SetActive(false);
    renderer->sortingOrder = 0; // at its own canvas's order: over that canvas's graphics
    Node("Under", canvas->transform(), {120, 120, 60, 60})->AddComponent<Image>()->SetColor({1, 0, 0, 1});
    Frame();
    EXPECT_EQ(Pixel(150, 150), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(125, 125), (Color32{255, 0, 0, 255}));
}

TEST_F(AnimationRenderTest, MaterialRectangleCutsParticles)
{
    ParticleSystem* system = Particles(canvas->transform(), {150, 150}, 30, {0, 1, 0, 1});
    // Root-canvas units / 100; the overlay canvas's origin is the screen's centre: x 135..150 on screen.
    ParticleSystemRenderer* renderer = system->renderer();
    renderer->SetMaterialFloat("_MinX", 0.35f);
    renderer->SetMaterialFloat("_MaxX", 0.5f);
    renderer->SetMaterialFloat("_MinY", -1);
    Frame();
    EXPECT_EQ(Pixel(158, 150).g, 255); // three of four bounds: no clipping
    renderer->SetMaterialFloat("_MaxY", 1);
    Frame();
    EXPECT_EQ(Pixel(142, 150).g, 255);
    EXPECT_EQ(Pixel(158, 150).g, 0);
}

} // namespace
} // namespace Engine
