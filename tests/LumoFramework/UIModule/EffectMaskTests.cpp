/*
 * Checks how EffectMask turns its rectangle into bounds and hands them to a particle renderer
 * below it as four material floats. The fixture parses a small UI root from JSON, instantiates it,
 * and hangs a 40x20 area with the mask under its canvas and a particle object under the area.
 * Tests step the player or call Refresh, then compare the mask's own fields with the floats read
 * back from the renderer. Bounds are worked out only once a UIMgr exists, so each test chooses
 * when to create it.
 */
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/World.h"
#include "Engine/Reflection/EngineComponents.h"
#include "Engine/Reflection/GameObjectTemplate.h"
#include "LumoFramework/Scripts/Framework/UIModule/EffectMask.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIModuleComponents.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIRoot.h"

#include <gtest/gtest.h>
#include <vector>

namespace Lumo
{
namespace
{

// A UI root seen through its camera at one pixel per unit: root-canvas units are pixels from the screen's centre.
constexpr const char* kRoot = R"({
  "name": "UIRoot",
  "components": [{"type": "UIRoot", "m_UICamera": {"ref": "UICamera", "type": "Camera"},
                  "m_RootCanvas": {"ref": "Canvas", "type": "Canvas"}}],
  "children": [
    {"name": "UICamera", "transform": {"localPosition": [0, 0, -1000]},
     "components": [{"type": "Camera", "m_OrthographicSize": 100}]},
    {"name": "Canvas", "rect": {},
     "components": [{"type": "Canvas", "m_RenderMode": "ScreenSpaceCamera",
                     "m_Camera": {"ref": "UICamera", "type": "Camera"}, "m_PlaneDistance": 100}]}
  ]
})";

class EffectMaskTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Engine::World::Reset();
        Engine::RegisterEngineComponents();
        RegisterUIModuleComponents();
        Engine::Screen::SetSize(200, 200);
        // The resolver answers null for every asset, which is enough because the JSON refers only
        // to objects inside itself.
        rootTemplate = Engine::GameObjectTemplate::Parse(kRoot, "UIRoot", "UIRoot.template.json",
                                                         [](const std::string&, const Engine::AssetType&)
                                                         { return static_cast<Engine::Object*>(nullptr); });
        ASSERT_TRUE(rootTemplate);
        uiRoot = Engine::Object::Instantiate(rootTemplate->root())->GetComponent<UIRoot>();
        ASSERT_TRUE(uiRoot);
        auto* area = Engine::GameObject::Create("area", uiRoot->rootCanvas()->transform(), true);
        Rect(area)->SetSizeDelta({40, 20});
        Rect(area)->SetAnchoredPosition({10, 30});
        mask = area->AddComponent<EffectMask>();
        auto* fx = Engine::GameObject::Create("fx", area->transform(), true);
        fx->AddComponent<Engine::ParticleSystem>();
        renderer = fx->AddComponent<Engine::ParticleSystemRenderer>();
    }
    void TearDown() override { Engine::World::Reset(); }

    static Engine::RectTransform* Rect(Engine::GameObject* go)
    {
        return dynamic_cast<Engine::RectTransform*>(go->transform());
    }
    // The order is min x, min y, max x, max y. The fallback of -1 shows up for a float that was
    // not set, so four times -1 means that no bounds have arrived yet.
    std::vector<float> Bounds() const
    {
        std::vector<float> out;
        for (const char* name : {"_MinX", "_MinY", "_MaxX", "_MaxY"})
        {
            out.push_back(renderer->GetMaterialFloat(name, -1));
        }
        return out;
    }

    std::unique_ptr<Engine::GameObjectTemplate> rootTemplate;
    UIRoot* uiRoot = nullptr;
    EffectMask* mask = nullptr;
    Engine::ParticleSystemRenderer* renderer = nullptr;
};

TEST_F(EffectMaskTest, BoundsInRootCanvasUnitsReachTheParticleRenderersBelow)
{
    ASSERT_EQ(UIMgr::S()->uiRoot(), uiRoot);
    Engine::Player::Step(1.0f / 64);
    // Centre 10 with width 40 gives x from -10 to 30, and centre 30 with height 20 gives y from 20
    // to 40.
    EXPECT_FLOAT_EQ(mask->minX, -10);
    EXPECT_FLOAT_EQ(mask->minY, 20);
    EXPECT_FLOAT_EQ(mask->maxX, 30);
    EXPECT_FLOAT_EQ(mask->maxY, 40);
    // The renderer gets the bounds divided by 100, half the 200-pixel screen: -10 becomes -0.1 and
    // 40 becomes 0.4.
    EXPECT_EQ(Bounds(), (std::vector<float>{-0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST_F(EffectMaskTest, BoundsHoldWithoutAUIManagerAndWhileEdgeOnToTheView)
{
    Engine::Player::Step(1.0f / 64);
    EXPECT_EQ(Bounds(), (std::vector<float>{-1, -1, -1, -1}));

    UIMgr::S();
    Engine::Player::Step(1.0f / 64);
    // At x 50 the area would span 30 to 70, so a minX still at -10 after Refresh proves that the
    // old bounds were kept.
    Rect(mask->gameObject())->SetAnchoredPosition({50, 30});
    // Root canvases face the view again every frame, so turn it between frames.
    uiRoot->rootCanvas()->transform()->SetLocalEulerAngles({0, 90, 0});
    mask->Refresh();
    EXPECT_FLOAT_EQ(mask->minX, -10);
    EXPECT_EQ(Bounds(), (std::vector<float>{-0.1f, 0.2f, 0.3f, 0.4f}));
}

} // namespace
} // namespace Lumo
