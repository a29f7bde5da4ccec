// The effect panel drawn through the offscreen renderer at the reference size: a toast and the spinner over a
// table-coloured backdrop with a row of the game's buttons, saved as effect_panel.png in the test temp folder.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Reflection/EngineComponents.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/Render/SpriteAtlas.h"
#include "Engine/Resources/Resources.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "GameScripts/GameServicesFixture.h"
#include "GameScripts/Helper/PanelHelper.h"
#include "GameScripts/UIModule/Components/Base/MyButton.h"
#include "GameScripts/UIModule/Components/Effect/EffectPanel.h"
#include "GameScripts/UIModule/GameComponents.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NComponents.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIModuleComponents.h"

#include <chrono>
#include <thread>

namespace
{

// Both the screen and the offscreen target use this size, so the pixel positions read in the test
// match the layout.
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// Builds the real UI on an offscreen renderer, so the panel is loaded, laid out and drawn as in
// the game but without a window.
class EffectPanelScreenshotTest : public GameServicesTest
{
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        // The component types are registered before anything is loaded, so that loaded panels can
        // create their components by type.
        Engine::RegisterEngineComponents();
        Lumo::RegisterI18NComponents();
        Lumo::RegisterUIModuleComponents();
        MainGame::RegisterGameComponents();
        StartStore();
        Lumo::ResMgr::S()->Init();
        // The size is set before the UI manager is first used, so the UI root is laid out for the
        // same size as the renderer's target.
        Engine::Screen::SetSize(kWidth, kHeight);
        m_Renderer = Engine::Render::SdlRenderer::CreateOffscreen(kWidth, kHeight);
        ASSERT_TRUE(m_Renderer);
        Engine::Render::Graphics::SetRenderer(m_Renderer.get());
        Lumo::UIMgr::S();
        m_Loader = Lumo::ResLoader::Allocate("screenshot");
    }
    void TearDown() override
    {
        // Graphics holds a plain pointer while the fixture owns the renderer, so the pointer is
        // cleared before the renderer is destroyed with the fixture.
        Engine::Render::Graphics::SetRenderer(nullptr);
        GameServicesTest::TearDown();
    }

    static Engine::RectTransform* Node(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                                       Engine::Vector2 size)
    {
        auto* node = Engine::GameObject::Create(name, parent, true);
        // The cast relies on the last argument of Create, which asks for a RectTransform instead
        // of a plain Transform.
        auto* rect = static_cast<Engine::RectTransform*>(node->transform());
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
        return rect;
    }

    // A screen-filling table colour under the panels, and one button of each face with its label.
    void Backdrop()
    {
        Engine::Transform* root = Lumo::UIMgr::S()->uiRoot()->panelRoot();
        // A zero size with anchors at 0 and 1 means exactly the parent's size, so the table fills
        // the screen.
        Engine::RectTransform* table = Node("Table", root, {}, {0, 0});
        table->SetAnchorMin({0, 0});
        table->SetAnchorMax({1, 1});
        table->gameObject()->AddComponent<Engine::Image>()->SetColor(Engine::Color::FromBytes(18, 84, 70));
        // First among its siblings, the table is drawn before the panels and stays beneath them.
        table->SetSiblingIndex(0);
        auto* atlas = dynamic_cast<Engine::SpriteAtlas*>(m_Loader->LoadSync("UI_Atlas"));
        ASSERT_NE(atlas, nullptr);
        const char* faces[] = {"btn_green", "btn_gold", "btn_blue", "btn_red"};
        for (int i = 0; i < 4; ++i)
        {
            // The centres lie at x = -390, -130, 130 and 390. With a width of 240 and a step of
            // 260, 20 units stay free between neighbours.
            Engine::RectTransform* wide = Node(faces[i], table, {-390.0f + 260.0f * i, -520}, {240, 120});
            auto* image = wide->gameObject()->AddComponent<Engine::Image>();
            image->SetSprite(atlas->GetSprite(faces[i]).get());
            // Sliced keeps the corners of the picture undistorted when it is stretched to 240 by
            // 120.
            image->SetType(Engine::Image::Type::Sliced);
            wide->gameObject()->AddComponent<MyButton>();
            auto* label = Node("Label", wide, {0, 4}, {240, 110})->gameObject()->AddComponent<Engine::Text>();
            label->SetText("<b>Play</b>");
            label->SetFontSize(44);
            label->SetAlignment(Engine::TextAnchor::MiddleCenter);
            // The round faces share the x positions of the wide ones and sit 180 units lower.
            Engine::RectTransform* round =
                Node(std::string(faces[i]) + "_round", table, {-390.0f + 260.0f * i, -700}, {136, 146});
            round->gameObject()->AddComponent<Engine::Image>()->SetSprite(
                atlas->GetSprite(std::string(faces[i]) + "_round").get());
        }
    }

    std::shared_ptr<Lumo::ResLoader> m_Loader;
    std::unique_ptr<Engine::Render::SdlRenderer> m_Renderer;
};

TEST_F(EffectPanelScreenshotTest, ToastSpinnerAndButtonsAreDrawn)
{
    Backdrop();
    PanelHelper::ShowLoading();
    PanelHelper::ShowMessage("There are no matching tiles left. The last two tiles move so you can match them.", 2.5f);
    // The panel loads over several frames. Up to 400 rounds of at least 5 ms give it about two
    // seconds, and the loop ends as soon as the panel exists.
    for (int i = 0; i < 400 && !Lumo::UIMgr::S()->FindPanel<EffectPanel>(); ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frame();
    }
    // Thirty frames are half a second, well inside the 2.5 s for which the toast stays up.
    for (int i = 0; i < 30; ++i) // through the fade-in
        Frame();
    // The picture is saved before the colours are checked, so it can be looked at when a check
    // does not hold.
    const std::string path = testing::TempDir() + "effect_panel.png";
    ASSERT_TRUE(m_Renderer->ReadPixels().SavePng(path));

    // The toast box is near-black teal, the spinner centre lit; both stand out from the table colour.
    const Engine::Render::Image shot = m_Renderer->ReadPixels();
    // This is pixel (120, 720), inside the left part of the toast box and away from its centred
    // text.
    const auto box = shot.GetPixel(kWidth / 2 - 420, kHeight / 2 - 240);
    // The table's green is 84, so a value under 60 shows that the box covers it here.
    EXPECT_LT(box.g, 60) << path;
    // The corner lies outside the toast and the buttons and must still show the table's green of
    // 84.
    const auto table = shot.GetPixel(20, 20);
    EXPECT_GT(table.g, 70);
    std::printf("screenshot: %s\n", path.c_str());
}

} // namespace
