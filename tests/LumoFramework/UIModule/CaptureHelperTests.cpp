// Screen capture: a rectangle of the drawn frame and a camera capture written as JPEG under "Capture/", named by
// the string hash, and a renderer without pixels failing with an error line.
#include "Engine/Core/Debug.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/NullRenderer.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "LumoFramework/Scripts/Framework/UIModule/CaptureHelper.h"
#include "UIPanelTest.h"

#include <SDL_image.h>
#include <fstream>

namespace UIPanelTests
{
namespace
{

// Any behaviour can run the capture routines.
class Runner : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(Runner)
};

// Screen, root rectangle and renderer share this size, so one interface point is one pixel of the
// picture and the expected sizes can be given directly.
constexpr int kWidth = 200;
constexpr int kHeight = 300;

class CaptureHelperTest : public UIPanelTest
{
protected:
    void SetUp() override
    {
        UIPanelTest::SetUp();
        Engine::Screen::SetSize(kWidth, kHeight);
        renderer = Engine::Render::SdlRenderer::CreateOffscreen(kWidth, kHeight);
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a null
        // renderer.
        ASSERT_TRUE(renderer);
        Engine::Render::Graphics::SetRenderer(renderer.get());
        // The lower half red, the upper half blue.
        Engine::GameObject* root = Engine::GameObject::Create("Screen", nullptr, true);
        root->AddComponent<Engine::Canvas>();
        auto* rect = static_cast<Engine::RectTransform*>(root->transform());
        rect->SetSizeDelta({kWidth, kHeight});
        // With the pivot in the middle, a position of half the size, (100, 150), makes the root
        // cover the frame from (0, 0) to (200, 300).
        rect->SetAnchoredPosition({kWidth / 2.0f, kHeight / 2.0f});
        for (auto [name, y, color] :
             {std::tuple{"Low", 0.0f, Engine::Color(1, 0, 0, 1)}, std::tuple{"High", 0.5f, Engine::Color(0, 0, 1, 1)}})
        {
            Engine::GameObject* half = Engine::GameObject::Create(name, root->transform(), true);
            auto* r = static_cast<Engine::RectTransform*>(half->transform());
            // Anchors across the full width and half the height, with no extra size, stretch each
            // image over its half: Low from 0 to 150 and High from 150 to 300.
            r->SetAnchorMin({0, y});
            r->SetAnchorMax({1, y + 0.5f});
            r->SetSizeDelta({0, 0});
            half->AddComponent<Engine::Image>()->SetColor(color);
        }
        runner = Engine::GameObject::Create("Runner", nullptr, true)->AddComponent<Runner>();
    }
    void TearDown() override
    {
        // Graphics was given only a raw pointer. It is cleared here because the fixture's
        // unique_ptr destroys the renderer after TearDown.
        Engine::Render::Graphics::SetRenderer(nullptr);
        UIPanelTest::TearDown();
    }

    std::unique_ptr<Engine::Render::SdlRenderer> renderer;
    Engine::MonoBehaviour* runner = nullptr;
};

TEST_F(CaptureHelperTest, AScreenRectangleIsWrittenAsAJpegOfThatPart)
{
    bool done = false;
    bool success = false;
    std::string path;
    // The lower-left 50 x 100 points: red only.
    Lumo::CaptureHelper::CaptureScreenTexture(runner, "shot", 0, 0, 50, 100,
                                              [&](bool ok, const std::string& p)
                                              {
                                                  done = true;
                                                  success = ok;
                                                  path = p;
                                              });
    // The capture runs as a routine on runner, and this frame lets it finish. The callback writes
    // to locals by reference, so it has to run before the test returns.
    Frame();
    ASSERT_TRUE(done);
    EXPECT_TRUE(success);
    EXPECT_EQ(path, Lumo::CaptureHelper::NamedFilePath("shot"));
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(m_DataDir.string()) / "Capture");
    EXPECT_EQ(path.substr(path.size() - 4), ".jpg");

    SDL_Surface* surface = IMG_Load(path.c_str());
    ASSERT_NE(surface, nullptr) << IMG_GetError();
    EXPECT_EQ(surface->w, 50);
    EXPECT_EQ(surface->h, 100);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // Row 50 and column 25 at 4 bytes a pixel is the middle of the 50 x 100 picture. Rows are
    // stepped by pitch because they may be padded, and RGBA32 puts red at byte 0 and blue at byte
    // 2 on every platform.
    const auto* pixel = static_cast<const uint8_t*>(rgba->pixels) + 50 * rgba->pitch + 25 * 4;
    // JPEG is lossy, so the colours are checked with a margin instead of for 255 and 0.
    EXPECT_GT(pixel[0], 200); // red
    EXPECT_LT(pixel[2], 60);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(surface);
}

TEST_F(CaptureHelperTest, ACameraCaptureHandsOverThePictureAndSavesIt)
{
    Engine::Debug::Capture log;
    std::shared_ptr<Engine::Render::Image> picture;
    std::string path;
    Lumo::CaptureHelper::Capture(runner, nullptr, true,
                                 [&](std::shared_ptr<Engine::Render::Image> p, const std::string& saved)
                                 {
                                     picture = std::move(p);
                                     path = saved;
                                 });
    Frame();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), kWidth);
    // Row 10 counts from the top here, whereas the rectangle in the test above counts y from the
    // bottom. The picture in memory can be held to an exact 255, unlike the JPEG read back there.
    EXPECT_EQ(picture->GetPixel(10, 10).b, 255); // the top is blue
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(log.Contains("Success Save Capture to:" + path));
}

TEST_F(CaptureHelperTest, ARendererWithoutPixelsFailsTheCapture)
{
    Engine::Render::NullRenderer null(kWidth, kHeight);
    Engine::Render::Graphics::SetRenderer(&null);
    Engine::Debug::Capture log;
    // The start values are the opposite of what failure must leave or set. Capture does not call
    // back at all when it fails, while CaptureScreenTexture does call back, with false.
    bool called = false;
    bool success = true;
    Lumo::CaptureHelper::Capture(runner, nullptr, true, [&](auto, const std::string&) { called = true; });
    Lumo::CaptureHelper::CaptureScreenTexture(runner, "none", 0, 0, 10, 10,
                                              [&](bool ok, const std::string&) { success = ok; });
    Frame();
    // The null renderer lives on this function's stack, so the fixture's renderer is put back
    // before the test ends.
    Engine::Render::Graphics::SetRenderer(renderer.get());
    EXPECT_FALSE(called);
    EXPECT_FALSE(success);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[CaptureHelper] the renderer keeps no pixels to capture"));
}

} // namespace
} // namespace UIPanelTests
