// The board effects and the top bar drawn through the offscreen renderer at the reference size, as a player sees
// them a quarter second into a fifth combo: both top bars, the prop badges, the combo badge, the score float
// with its word, the minus float, a lock message and the burst. Saved as board_effects.png in the test temp
// folder.
#include "Engine/Core/Screen.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/UI/Image.h"
#include "GameScripts/UIModule/Components/Game/Anim/ComboAnim.h"
#include "GameScripts/UIModule/Components/Game/Anim/MahjongAddScoreAnim.h"
#include "GameScripts/UIModule/Components/Game/Anim/MahjongLockedAnim.h"
#include "GameScripts/UIModule/Components/Game/Anim/MahjongMinusScoreAnim.h"
#include "GameScripts/UIModule/Components/Game/GameTop.h"
#include "GameScripts/UIModule/Components/Game/PropItem.h"
#include "GameScripts/UIModule/EffectTestFixture.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"

#include <cstdio>

using namespace MainGame;

namespace
{

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

class EffectScreenshotTest : public EffectTest
{
protected:
    void SetUp() override
    {
        EffectTest::SetUp();
        Engine::Screen::SetSize(kWidth, kHeight);
        m_Renderer = Engine::Render::SdlRenderer::CreateOffscreen(kWidth, kHeight);
        ASSERT_TRUE(m_Renderer);
        Engine::Render::Graphics::SetRenderer(m_Renderer.get());
        Lumo::I18NMgr::S()->Init();
        m_Root = Lumo::UIMgr::S()->uiRoot()->panelRoot();
        m_Loader = Lumo::ResLoader::Allocate("effect_screenshot");
    }
    void TearDown() override
    {
        Engine::Render::Graphics::SetRenderer(nullptr);
        EffectTest::TearDown();
    }

    template <class T>
    T* Place(const std::string& name, Engine::Vector2 position)
    {
        auto* original = dynamic_cast<Engine::GameObject*>(m_Loader->LoadSync(name));
        EXPECT_NE(original, nullptr) << name;
        if (!original)
            return nullptr;
        auto* copy = Engine::Object::Instantiate(original, m_Root.Get(), false);
        static_cast<Engine::RectTransform*>(copy->transform())->SetAnchoredPosition(position);
        return copy->GetComponent<T>();
    }

    std::unique_ptr<Engine::Render::SdlRenderer> m_Renderer;
    Engine::Ref<Engine::Transform> m_Root;
    std::shared_ptr<Lumo::ResLoader> m_Loader;
};

TEST_F(EffectScreenshotTest, EffectsAndTopBarsAreDrawn)
{
    Engine::GameObject* table = Node("Table", m_Root.Get());
    auto* tableRect = static_cast<Engine::RectTransform*>(table->transform());
    tableRect->SetAnchorMin({0, 0});
    tableRect->SetAnchorMax({1, 1});
    tableRect->SetSizeDelta({0, 0});
    table->AddComponent<Engine::Image>()->SetColor(Engine::Color::FromBytes(18, 84, 70));
    // Ivory stand-ins for tiles where the floats rise, to judge them over the board too.
    for (float x : {-250.0f, 250.0f})
    {
        Engine::GameObject* tile = Node("Tile", m_Root.Get());
        static_cast<Engine::RectTransform*>(tile->transform())->SetAnchoredPosition({x, -20});
        static_cast<Engine::RectTransform*>(tile->transform())->SetSizeDelta({220, 270});
        tile->AddComponent<Engine::Image>()->SetColor(Engine::Color::FromBytes(255, 251, 241));
    }

    auto* top = Place<GameTop>("GameTop", {0, 820});
    auto* topNew = Place<GameTop>("GameTopNew", {0, 620});
    ASSERT_TRUE(top && topNew);
    for (GameTop* bar : {top, topNew})
    {
        bar->Init(12, 2480, 9);
        bar->UpdateFontSize();
        bar->UpdateCombo(bar == top ? 5 : 0);
    }
    auto* hint = Place<PropItem>("PropItem", {-200, -800});
    auto* shuffle = Place<PropItem>("PropItem", {200, -800});
    ASSERT_TRUE(hint && shuffle);
    hint->UpdateCount(3);
    shuffle->UpdateCount(0);
    Place<ComboAnim>("ComboAnim", {0, 380})->ShowCombo(12);
    Place<ComboAnim>("ComboAnim", {0, 270})->ShowCombo(7);
    Place<MahjongAddScoreAnim>("MahjongAddScoreAnim", {-250, -20})->PlayScoreAnim(360, 5).Forget();
    Place<MahjongMinusScoreAnim>("MahjongMinusScoreAnim", {250, -20})->PlayScoreAnim(10).Forget();
    Place<MahjongLockedAnim>("MahjongLockedAnim", {0, -420})
        ->PlayLockedAnim(Lumo::I18NMgr::S()->GetCurrentLanguageStr("Toast_Locked_Top"))
        .Forget();
    ASSERT_TRUE(Place<Engine::Transform>("MergeBurst", {0, -620}));
    Seconds(0.25f);

    const std::string path = testing::TempDir() + "board_effects.png";
    ASSERT_TRUE(m_Renderer->ReadPixels().SavePng(path));
    std::printf("screenshot: %s\n", path.c_str());
    const Engine::Render::Image shot = m_Renderer->ReadPixels();
    // The top bar's gold rim and the score float's pill stand out from the table.
    EXPECT_NE(shot.GetPixel(kWidth / 2, 80).g, shot.GetPixel(10, 10).g);
}

} // namespace
