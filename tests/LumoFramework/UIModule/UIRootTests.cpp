/*
 * Exercises the UI root and the helpers around it: the keys and parking positions it hands out and
 * takes back, how the manager loads it from a template, and the tools that search or switch object
 * subtrees. The allocation tests use a bare root, so their counters start fresh and no template is
 * needed. The others go through the manager, whose first use sets up the event system, so screen
 * density and package path must be set before that call.
 */
#include "Engine/Core/Debug.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIFinder.h"
#include "LumoFramework/Scripts/Framework/UIModule/UITools.h"
#include "UIPanelTest.h"

using Lumo::PanelType;
using Lumo::UIRoot;

namespace UIPanelTests
{
namespace
{

class UIRootTest : public UIPanelTest
{
protected:
    static UIRoot* BareRoot() { return Engine::GameObject::Create("root", nullptr, true)->AddComponent<UIRoot>(); }
};

TEST_F(UIRootTest, SortKeysAreAStackPerLayer)
{
    UIRoot* root = BareRoot();
    EXPECT_EQ(root->RequireNextPanelSortingOrder(PanelType::Auto), 20);
    EXPECT_EQ(root->RequireNextPanelSortingOrder(PanelType::Auto), 30);
    EXPECT_EQ(root->RequireNextPanelSortingOrder(PanelType::Top), 10000010);
    EXPECT_EQ(root->RequireNextPanelSortingOrder(PanelType::Bottom), 0);

    // 30 is the newest key of its layer, so giving it back makes it the next one handed out.
    root->ReleasePanelSortingOrder(30);
    EXPECT_EQ(root->RequireNextPanelSortingOrder(PanelType::Auto), 30);
    // 20 is not the newest, since 30 is still held, and 0 belongs to the Bottom layer. Neither
    // release lowers the Auto layer, so its next key is 40.
    root->ReleasePanelSortingOrder(20);
    root->ReleasePanelSortingOrder(0);
    EXPECT_EQ(root->RequireNextPanelSortingOrder(PanelType::Auto), 40);
    root->ReleasePanelSortingOrder(10000010);
    EXPECT_EQ(root->RequireNextPanelSortingOrder(PanelType::Top), 10000010);
}

TEST_F(UIRootTest, ParkingPositionsStepAlongYAndReturnOnlyTheNewest)
{
    UIRoot* root = BareRoot();
    EXPECT_EQ(root->RequireNextFreePos(), Engine::Vector3(5000, 6000, 0));
    EXPECT_EQ(root->RequireNextFreePos(), Engine::Vector3(5000, 7000, 0));
    // 7000 is newer, so this release is ignored rather than remembered. That is why, after 8000
    // and 7000 come back in reverse order below, the next position is 7000 and not 6000.
    root->ReleaseFreePos({5000, 6000, 0});
    EXPECT_EQ(root->RequireNextFreePos(), Engine::Vector3(5000, 8000, 0));
    root->ReleaseFreePos({5000, 8000, 0});
    root->ReleaseFreePos({5000, 7000, 0});
    EXPECT_EQ(root->RequireNextFreePos(), Engine::Vector3(5000, 7000, 0));
}

TEST_F(UIRootTest, ManagerLoadsTheRootTemplateWithItsParts)
{
    Engine::Screen::SetDpi(440.0f);
    UIRoot* root = Mgr().uiRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->uiCamera(), nullptr);
    EXPECT_NE(root->rootCanvas(), nullptr);
    EXPECT_TRUE(root->IsFitWidth());
    EXPECT_TRUE(root->panelRoot()->gameObject()->activeInHierarchy());
    EXPECT_FALSE(root->hideRoot()->gameObject()->activeSelf());
    ASSERT_NE(Engine::EventSystem::current(), nullptr);
    EXPECT_EQ(Engine::EventSystem::current()->pixelDragThreshold(), 11);
}

TEST_F(UIRootTest, DragThresholdRoundsUpAndASceneEventSystemWins)
{
    // One dpi above the 440 that gives 11 pixels. Both results fit dpi / 40 rounded up: 441 / 40 =
    // 11.025, hence 12.
    Engine::Screen::SetDpi(441.0f);
    EXPECT_EQ(Engine::EventSystem::current(), nullptr);
    Mgr();
    EXPECT_EQ(Engine::EventSystem::current()->pixelDragThreshold(), 12);

    Engine::World::Reset();
    // The second half starts from an emptied world, so both registrations are repeated before
    // components are added.
    Engine::RegisterEngineComponents();
    Lumo::RegisterUIModuleComponents();
    Engine::EventSystem* scene = Engine::GameObject::Create("SceneEvents")->AddComponent<Engine::EventSystem>();
    Mgr();
    EXPECT_EQ(Engine::EventSystem::current(), scene);
    // The scene's own event system keeps its threshold of 10; the manager neither replaces it nor
    // tunes it.
    EXPECT_EQ(scene->pixelDragThreshold(), 10);
}

TEST_F(UIRootTest, MissingRootTemplateIsLogged)
{
    Engine::Application::SetPackagePath(MAHJONG_FIXTURES_DIR "/i18n");
    // The capture must exist before the manager is first used, or the error would go by
    // unrecorded.
    Engine::Debug::Capture capture;
    EXPECT_EQ(Mgr().uiRoot(), nullptr);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Error:UIRoot Is Null."));
}

TEST_F(UIRootTest, FitWidthFollowsTheScalerMatch)
{
    UIRoot* root = Mgr().uiRoot();
    root->canvasScaler()->SetMatchWidthOrHeight(0.5f);
    EXPECT_FALSE(root->IsFitWidth());
}

TEST_F(UIRootTest, ToolsSwitchWholeSubtrees)
{
    Engine::GameObject* top = Engine::GameObject::Create("top", nullptr, true);
    top->AddComponent<Engine::Canvas>();
    Engine::GameObject* child = Engine::GameObject::Create("child", top->transform(), true);
    // The child is inactive on purpose: the tools must reach inactive objects too.
    child->SetActive(false);
    Engine::Canvas* inner = child->AddComponent<Engine::Canvas>();
    Engine::GraphicRaycaster* raycaster = child->AddComponent<Engine::GraphicRaycaster>();

    Lumo::UITools::SetCanvasState(top, false);
    Lumo::UITools::SetGraphicRaycasterState(top, false);
    Lumo::UITools::SetGameObjectLayer(top, 10);
    EXPECT_FALSE(top->GetComponent<Engine::Canvas>()->enabled());
    EXPECT_FALSE(inner->enabled());
    EXPECT_FALSE(raycaster->enabled());
    EXPECT_EQ(child->layer(), 10);
}

TEST_F(UIRootTest, FinderLogsEachMissingPart)
{
    Engine::GameObject* top = Engine::GameObject::Create("top", nullptr, true);
    Engine::GameObject* a = Engine::GameObject::Create("a", top->transform(), true);
    Engine::Canvas* canvas = Engine::GameObject::Create("b", a->transform(), true)->AddComponent<Engine::Canvas>();
    Engine::Debug::Capture capture;

    EXPECT_EQ(Lumo::UIFinder::Find<Engine::Canvas>(top, "a/b"), canvas);
    // The object exists but has no canvas, which gives null without a log. Only a path that leads
    // nowhere is reported.
    EXPECT_EQ(Lumo::UIFinder::Find<Engine::Canvas>(top, "a"), nullptr);
    EXPECT_EQ(Lumo::UIFinder::FindInChild<Engine::Canvas>(top, "a", "b"), canvas);
    EXPECT_EQ(Lumo::UIFinder::FindInChildChildren<Engine::Canvas>(top->transform(), "a", false), canvas);
    EXPECT_EQ(Lumo::UIFinder::FindTransform(nullptr, "a"), nullptr);
    EXPECT_TRUE(capture.lines().empty());

    EXPECT_EQ(Lumo::UIFinder::Find<Engine::Canvas>(top, "x"), nullptr);
    EXPECT_EQ(Lumo::UIFinder::FindInChild<Engine::Canvas>(top, "a", "y"), nullptr);
    // This one call logs twice, once for the object and once for the search, so three failed
    // lookups leave four errors.
    EXPECT_EQ(Lumo::UIFinder::FindInChildChildren<Engine::Canvas>(top->transform(), "z", false), nullptr);
    const std::vector<Engine::LogLine> errors = capture.lines(Engine::LogType::Error);
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0].message, "Error Not Find Compoment:x");
    EXPECT_EQ(errors[1].message, "Error Not Find Compoment:y");
    EXPECT_EQ(errors[2].message, "Error Not Find Obj:z");
    EXPECT_EQ(errors[3].message, "Error Not Find:z");
}

} // namespace
} // namespace UIPanelTests
