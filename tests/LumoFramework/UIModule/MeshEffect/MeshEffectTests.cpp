// Mesh effects rewrite a graphic's quads as it is drawn; the sibling fade sets its graphic's alpha each frame.
#include "Engine/UI/Image.h"
#include "LumoFramework/Scripts/Framework/UIModule/MeshEffect/AlphaGradient.h"
#include "LumoFramework/Scripts/Framework/UIModule/MeshEffect/Gradient.h"
#include "LumoFramework/Scripts/Framework/UIModule/MeshEffect/TestMeshEffect.h"
#include "LumoFramework/Scripts/Framework/UIModule/MeshEffect/UIMeshModify.h"
#include "LumoFramework/UIModule/UIPanelTest.h"

#include <cmath>
#include <numbers>

namespace UIPanelTests
{
namespace
{

// Asks an image for its mesh directly, with an effect on the same object, and checks the corners'
// positions, colours and texture coordinates, so these tests need no frame. The sibling fade works
// on the image's colour instead of its mesh, so its test runs a frame and reads the colour back.
// The corner order bottom-left, top-left, top-right, bottom-right holds throughout.
class MeshEffectTest : public UIPanelTest
{
protected:
    void SetUp() override
    {
        UIPanelTest::SetUp();
        object = Engine::GameObject::Create("Graphic", nullptr, true);
        image = object->AddComponent<Engine::Image>();
        image->SetColor({0.5f, 0.5f, 0.5f, 0.8f});
    }

    std::vector<Engine::Render::Quad> Mesh() const
    {
        std::vector<Engine::Render::Quad> quads;
        image->PopulateMesh(quads, rect);
        return quads;
    }

    Engine::GameObject* object = nullptr;
    Engine::Image* image = nullptr;
    // Left, bottom, width and height: the corners run from (-50, -100) to (50, 100).
    Engine::Rect rect{-50, -100, 100, 200};
};

TEST_F(MeshEffectTest, AGradientRunsFromBottomToTopAndKeepsTheAlpha)
{
    auto* gradient = object->AddComponent<Lumo::Gradient>();
    // Both colours have alpha 1 and the image 0.8, so an expected 0.8 can come only from the
    // image. The full red and blue show that the grey is replaced, not multiplied in, which would
    // halve them.
    gradient->topColor = {1, 0, 0, 1};
    gradient->bottomColor = {0, 0, 1, 1};
    const std::vector<Engine::Render::Quad> quads = Mesh();
    ASSERT_EQ(quads.size(), 1u);
    // Corners: bottom-left, top-left, top-right, bottom-right.
    EXPECT_EQ(quads[0].color[0], Engine::Color(0, 0, 1, 0.8f));
    EXPECT_EQ(quads[0].color[1], Engine::Color(1, 0, 0, 0.8f));
    EXPECT_EQ(quads[0].color[2], Engine::Color(1, 0, 0, 0.8f));
    EXPECT_EQ(quads[0].color[3], Engine::Color(0, 0, 1, 0.8f));

    gradient->SetEnabled(false);
    EXPECT_EQ(Mesh()[0].color[1], Engine::Color(0.5f, 0.5f, 0.5f, 0.8f)) << "a disabled effect does nothing";
}

TEST_F(MeshEffectTest, BoundPositionsReplaceTheQuadOnlyWhenThereAreFour)
{
    auto* modify = object->AddComponent<Lumo::UIMeshModify>();
    // The positions follow the corner order; the fourth, bottom-right, is still missing.
    modify->m_BindPos = {{-60, -90, 0}, {-40, 120, 0}, {70, 80, 0}};
    EXPECT_EQ(Mesh()[0].position[1], Engine::Vector2(-50, 100)) << "three positions: drawn as built";
    modify->m_BindPos.push_back({55, -95, 0});
    const std::vector<Engine::Render::Quad> quads = Mesh();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].position[1], Engine::Vector2(-40, 120));
    EXPECT_EQ(quads[0].position[3], Engine::Vector2(55, -95));
    EXPECT_EQ(quads[0].uv[2], Engine::Vector2(1, 1));
    // The replaced quad is white: it does not carry over the image's grey or its alpha.
    EXPECT_EQ(quads[0].color[0], Engine::Color::white());
}

TEST_F(MeshEffectTest, APageCurlCutsTheQuadIntoAGridAndBendsItTowardsTheSpine)
{
    auto* curl = object->AddComponent<Lumo::TestMeshEffect>();
    // 4 x 3 cells give the 12 quads. The first one holds the bottom-left corner of the whole
    // image, the last one the top-right.
    curl->m_CountX = 4;
    curl->m_CountY = 3;
    curl->theta = std::numbers::pi_v<float> / 2;
    curl->rho = 0;
    std::vector<Engine::Render::Quad> quads = Mesh();
    ASSERT_EQ(quads.size(), 12u);
    // Flat: the last cell ends at the top-right corner with the texture's corner.
    EXPECT_NEAR(quads.back().position[2].x, 50, 1e-3f);
    EXPECT_NEAR(quads.back().position[2].y, 100, 1e-3f);
    EXPECT_EQ(quads.back().uv[2], Engine::Vector2(1, 1));

    curl->theta = 0.6f;
    curl->rho = 0.4f;
    quads = Mesh();
    // Five units is far more than the rounding allowed above, so this passes only if the edge
    // really bends.
    EXPECT_LT(quads.back().position[2].x, 50 - 5) << "the curled edge moves towards the spine";
    EXPECT_NEAR(quads.front().position[0].x, -50, 1e-3f) << "the spine stays";
}

TEST_F(MeshEffectTest, SiblingsFadeByTheirPlace)
{
    struct Case
    {
        int siblings;
        int index;
        float alpha;
    };
    // The numbers fit a fall of 0.2 per place back from 1: index 0 of two gives 1 - 2 x 0.2 = 0.6.
    // Ten siblings need a smaller step, which puts the last at 0.9, and the first stops at 0.2
    // instead of reaching 0.
    for (const Case c :
         {Case{4, 0, 0.2f}, Case{4, 3, 0.8f}, Case{2, 0, 0.6f}, Case{10, 0, 0.2f}, Case{10, 9, 0.9f}, Case{1, 0, 0.8f}})
    {
        Engine::GameObject* parent = Engine::GameObject::Create("Row", nullptr, true);
        std::vector<Engine::Image*> images;
        for (int i = 0; i < c.siblings; ++i)
        {
            Engine::GameObject* child = Engine::GameObject::Create("Item", parent->transform(), true);
            images.push_back(child->AddComponent<Engine::Image>());
            images.back()->SetColor({0.1f, 0.2f, 0.3f, 1});
            child->AddComponent<Lumo::AlphaGradient>();
        }
        // The whole row exists before the frame runs, so the fade sees the final number of
        // siblings.
        Frame();
        const Engine::Color color = images[static_cast<size_t>(c.index)]->color();
        EXPECT_NEAR(color.a, c.alpha, 1e-5f) << c.siblings << " siblings, index " << c.index;
        // The fade may change the alpha but must leave the colour as it was.
        EXPECT_FLOAT_EQ(color.g, 0.2f);
        // The row goes at once, so its fades do not run in the next case's frame.
        Engine::Object::DestroyImmediate(parent);
    }
}

} // namespace
} // namespace UIPanelTests
