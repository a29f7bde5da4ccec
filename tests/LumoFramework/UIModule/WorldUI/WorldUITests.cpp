// UI elements kept over world points and objects through the main camera and the UI camera, and the capture
// demonstration showing the UI camera's picture.
#include "Engine/Core/Debug.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/UI/Camera.h"
#include "Engine/UI/RawImage.h"
#include "LumoFramework/Scripts/Framework/UIModule/CaptureHelperTester.h"
#include "LumoFramework/Scripts/Framework/UIModule/WorldUI/WorldUI.h"
#include "LumoFramework/UIModule/UIPanelTest.h"

namespace UIPanelTests
{
namespace
{

// Fixture with two cameras: the base class brings the UI and its camera, and this one adds the
// camera that looks at the world. Expected positions are computed through both cameras instead of
// being written out as screen numbers, so the tests hold for whatever layout the UI root has.
class WorldUITest : public UIPanelTest
{
protected:
    void SetUp() override
    {
        UIPanelTest::SetUp();
        Engine::Screen::SetSize(540, 960);
        Engine::GameObject* cameraObject = Engine::GameObject::Create(Engine::Camera::kMainCameraName);
        mainCamera = cameraObject->AddComponent<Engine::Camera>();
        cameraObject->transform()->SetPosition({0, 0, -10});
        label = Engine::GameObject::Create("Label", Mgr().uiRoot()->panelRoot(), true)->transform();
    }

    // Where a world point shows in the UI's world.
    Engine::Vector3 Over(Engine::Vector3 world) const
    {
        // Viewport coordinates are relative to the picture and not to a scene, so they are the
        // common step between the cameras: world to viewport through the main camera, then
        // viewport to world through the UI camera.
        return Mgr().uiRoot()->uiCamera()->ViewportToWorldPoint(mainCamera->WorldToViewportPoint(world));
    }
    Engine::Vector3 LocalOver(Engine::Vector3 world) const
    {
        // The label's localPosition is measured from its parent, so the expected point has to be
        // brought into the parent's space before the two can be compared.
        return label->parent()->InverseTransformPoint(Over(world));
    }
    static void ExpectNear(Engine::Vector3 a, Engine::Vector3 b)
    {
        // Depth is left out on purpose; the test that cares about z checks it separately.
        EXPECT_NEAR(a.x, b.x, 1e-2f);
        EXPECT_NEAR(a.y, b.y, 1e-2f);
    }

    Engine::Camera* mainCamera = nullptr;
    Engine::Transform* label = nullptr;
};

TEST_F(WorldUITest, ALabelStaysOverAPointWithItsOffsets)
{
    auto* bind = label->gameObject()->AddComponent<Lumo::WorldUIBindPos>();
    bind->SetFollowPosition({1, 2, 0});
    bind->SetWorldOffset({0.5f, 0, 0});
    bind->SetUIOffset({0, 50, 0});
    bind->SetTargetUI(label);
    Frame();
    // The offsets enter at different stages. The world offset is added before the projection, {1,
    // 2, 0} + {0.5, 0, 0} = {1.5, 2, 0}, and the UI offset after it, in the parent's units, so it
    // stays 50 wherever the camera stands.
    Engine::Vector3 expected = LocalOver({1.5f, 2, 0}) + Engine::Vector3{0, 50, 0};
    ExpectNear(label->localPosition(), expected);
    EXPECT_EQ(label->localPosition().z, 0.0f);
    Frame(10);
    ExpectNear(label->localPosition(), expected); // the offset is not added again while the point stands still

    // The camera moves: the label follows the point on the screen.
    mainCamera->transform()->SetPosition({1, 0, -10});
    Frame();
    ExpectNear(label->localPosition(), LocalOver({1.5f, 2, 0}) + Engine::Vector3{0, 50, 0});
    EXPECT_TRUE(bind->IsWorldPositionInView({1, 2, 0}));
    // The camera now stands at x = 1, so this point lies eight units to its side, while {1, 2, 0}
    // is straight above its axis.
    EXPECT_FALSE(bind->IsWorldPositionInView({9, 0, 0}));
}

TEST_F(WorldUITest, ALabelFollowsAnObjectWhileItIsInView)
{
    Engine::GameObject* target = Engine::GameObject::Create("Target");
    auto* bind = label->gameObject()->AddComponent<Lumo::WorldUIBindTransform>();
    bind->SetTargetUI(label);
    bind->SetFollowTransform(target->transform());
    target->transform()->SetPosition({-1, 1, 0});
    Frame();
    ExpectNear(label->localPosition(), LocalOver({-1, 1, 0}));

    // Reference for both checks below: leaving the view and losing the target must each leave the
    // label where it last was, without a jump.
    const Engine::Vector3 inView = label->localPosition();
    target->transform()->SetPosition({40, 0, 0}); // far outside the view: not followed
    Frame();
    ExpectNear(label->localPosition(), inView);

    Engine::Object::DestroyImmediate(target);
    Frame(); // a destroyed object is simply no longer followed
    ExpectNear(label->localPosition(), inView);
}

TEST_F(WorldUITest, WithoutAMainCameraTheBindingSaysSo)
{
    // The camera goes before the binding is added, so the binding never sees one, and all three
    // frames run without it.
    Engine::Object::DestroyImmediate(mainCamera->gameObject());
    Engine::Debug::Capture log;
    auto* bind = label->gameObject()->AddComponent<Lumo::WorldUIBindPos>();
    bind->SetTargetUI(label);
    Frame(3);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1) << "once, for the change; out of view it waits";
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[WorldUIBinding] no main camera"));
    EXPECT_EQ(Engine::Camera::main(), nullptr);
}

TEST_F(WorldUITest, TheCaptureDemonstrationShowsAndOwnsThePicture)
{
    std::unique_ptr<Engine::Render::SdlRenderer> renderer = Engine::Render::SdlRenderer::CreateOffscreen(540, 960);
    ASSERT_TRUE(renderer);
    Engine::Render::Graphics::SetRenderer(renderer.get());
    Engine::GameObject* shower = Engine::GameObject::Create("Shower", Mgr().uiRoot()->panelRoot(), true);
    auto* raw = shower->AddComponent<Engine::RawImage>();
    auto* tester = shower->AddComponent<Lumo::CaptureHelperTester>();
    Frame(3);
    ASSERT_NE(tester->picture(), nullptr);
    EXPECT_EQ(tester->picture()->width(), 540);
    EXPECT_EQ(tester->picture()->height(), 960);
    EXPECT_EQ(raw->texture(), tester->picture());
    // A checked reference that turns false when the texture is destroyed; a raw pointer could not
    // show that.
    Engine::Ref<Engine::Texture2D> picture(tester->picture());
    Engine::Object::DestroyImmediate(shower);
    EXPECT_FALSE(picture) << "the picture goes with the demonstration";
    // Graphics holds a plain pointer to the local renderer, so it is cleared before the unique_ptr
    // releases the object.
    Engine::Render::Graphics::SetRenderer(nullptr);
}

} // namespace
} // namespace UIPanelTests
