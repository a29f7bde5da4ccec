/*
 * Gives text tests a screen that is really drawn, with emoji data they can rely on. SetUp goes
 * from the base class to the renderer, the index file, the sheet and at last the canvas; a derived
 * fixture calls it first and then adds its widgets with Child. The renderer and the emoji index
 * are reached through static calls and so outlive a single test, which is why TearDown resets
 * both.
 */
#pragma once
// A 540x960 screen drawn by the offscreen renderer under a root canvas, with an emoji index of two markers in the
// package ("[smile]" the sheet's lower-left quarter, "[star]" its upper-right one) and a 64x64 sheet of four
// coloured quarters.
#include "Engine/Render/Graphics.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/UICast.h"
#include "LumoFramework/Scripts/Framework/UIModule/RichText/EmojiText.h"
#include "LumoFramework/UIModule/UIPanelTest.h"

#include <fstream>
#include <memory>

namespace UIPanelTests
{

class RichTextTest : public UIPanelTest
{
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    void SetUp() override
    {
        UIPanelTest::SetUp();
        Engine::Screen::SetSize(kWidth, kHeight);
        renderer = Engine::Render::SdlRenderer::CreateOffscreen(kWidth, kHeight);
        ASSERT_TRUE(renderer);
        // The renderer is handed over as a plain pointer while the fixture owns it, so TearDown
        // has to unset it before the member is destroyed.
        Engine::Render::Graphics::SetRenderer(renderer.get());
        std::filesystem::create_directories(m_Package / "Emoji");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the index is used. The last row has a letter where a number belongs, to show that a bad
        // row is skipped and the others kept.
        std::ofstream(m_Package / "Emoji" / "emoji.txt") << "id\tmarker\tname\tx\ty\tsize\n"
                                                         << "1\t[smile]\tsmile\t0\t0\t0.5\n"
                                                         << "2\t[star]\tstar\t0.5\t0.5\t0.5\n"
                                                         << "3\t[broken]\tbroken\tx\t0\t0.5\n";
        Lumo::EmojiText::ReloadEmojiIndex();
        sheet = std::make_shared<Engine::Texture2D>(64, 64, "emoji");
        // y counts from the bottom: the yellow quarter at x and y below 32 is the picture for
        // [smile], the green one at 32 and above is the one for [star].
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                sheet->SetPixel(x, y,
                                x < 32
                                    ? (y < 32 ? Engine::Color{1, 0.8f, 0.1f, 1} : Engine::Color{0.2f, 0.5f, 1, 1})
                                    : (y < 32 ? Engine::Color{1, 0.3f, 0.6f, 1} : Engine::Color{0.3f, 0.9f, 0.4f, 1}));
        sheet->Apply();
        root = Engine::GameObject::Create("Screen", nullptr, true);
        root->AddComponent<Engine::Canvas>();
        root->AddComponent<Engine::GraphicRaycaster>();
        Rect(root)->SetSizeDelta({kWidth, kHeight});
    }

    void TearDown() override
    {
        Engine::Render::Graphics::SetRenderer(nullptr);
        UIPanelTest::TearDown();
        // Done after the base class has torn down, so the index built from this test's file is not
        // carried into the next test.
        Lumo::EmojiText::ReloadEmojiIndex();
    }

    static Engine::RectTransform* Rect(Engine::GameObject* object)
    {
        return Engine::AsRectTransform(object->transform());
    }

    // A child of the screen of `size` centred at `position` (from the screen's centre).
    Engine::GameObject* Child(const std::string& name, Engine::Vector2 position, Engine::Vector2 size)
    {
        Engine::GameObject* object = Engine::GameObject::Create(name, root->transform(), true);
        // With the default centred anchors the position is an offset from the screen's middle, y
        // upwards.
        Rect(object)->SetAnchoredPosition(position);
        Rect(object)->SetSizeDelta(size);
        return object;
    }

    std::unique_ptr<Engine::Render::SdlRenderer> renderer;
    std::shared_ptr<Engine::Texture2D> sheet;
    Engine::GameObject* root = nullptr;
};

} // namespace UIPanelTests
