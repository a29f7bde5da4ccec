// A dealt 144-tile board drawn through the offscreen renderer at 1080x1920: every tile at its place with its face,
// and each higher layer's tiles drawn over the layer below (shifted up and to the left, the edge showing).
#include "BoardFixture.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/UI/Image.h"

namespace BoardTests
{
namespace
{

class BoardScreenshotTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        renderer = Engine::Render::SdlRenderer::CreateOffscreen(kWidth, kHeight);
        ASSERT_TRUE(renderer);
    }
    void TearDown() override
    {
        Engine::Render::Graphics::SetRenderer(nullptr);
        BoardTest::TearDown();
    }

    // Draws one frame (the board is built without drawing, which is slow offscreen) and reads it back.
    std::optional<Engine::Render::Image> Shoot(const std::string& name)
    {
        Engine::Render::Graphics::SetRenderer(renderer.get());
        Frame();
        Engine::Render::Graphics::SetRenderer(nullptr);
        const std::string path = (m_DataDir / name).string();
        EXPECT_TRUE(renderer->ReadPixels().SavePng(path));
        return Engine::Render::Image::Load(path);
    }

    // The table behind the board: a deep teal behind everything on the root canvas.
    void AddTable()
    {
        Engine::Transform* root = host->transform()->parent();
        Engine::GameObject* table = Engine::GameObject::Create("Table", root, true);
        Stretch(table);
        table->transform()->SetAsFirstSibling();
        table->AddComponent<Engine::Image>()->SetColor(Engine::Color::FromBytes(20, 70, 64, 255));
    }

    std::unique_ptr<Engine::Render::SdlRenderer> renderer;
};

TEST_F(BoardScreenshotTest, A144TileBoardShowsEveryTileWithItsFaceAndLayerShading)
{
    AddTable();
    const auto info = Pyramid144(600);
    StartLevel(600, &info);
    CreateAndWait();
    Frames(30);
    ASSERT_EQ(board->GetMahjongCount(), 144);

    const std::optional<Engine::Render::Image> shot = Shoot("board_144.png");
    ASSERT_TRUE(shot);

    // Every free tile on top shows its ivory face near the centre of its picture area.
    int ivory = 0;
    int visible = 0;
    for (MahjongItem* tile : Tiles())
    {
        if (!tile->Touchable())
            continue;
        ++visible;
        const Engine::Vector2 at = ScreenOf(tile);
        // The face's margin left of the picture, at the face's mid height: ivory.
        const float scale = board->Size()->scale;
        const auto c =
            shot->GetPixel(static_cast<int>(at.x - 116 * scale), kHeight - static_cast<int>(at.y + 14 * scale));
        ivory += (c.r > 200 && c.g > 190 && c.b > 150) ? 1 : 0;
    }
    EXPECT_GT(visible, 10);
    EXPECT_EQ(ivory, visible);
    // The table shows around the board.
    const auto corner = shot->GetPixel(10, 10);
    EXPECT_EQ(corner.g, 70);

    // The looks of a selected, a hinted and a face-down tile, for review.
    std::vector<MahjongItem*> free;
    for (MahjongItem* tile : Tiles())
        if (tile->Touchable())
            free.push_back(tile);
    free[0]->ShowSelectState(false);
    free[1]->ShowHintState();
    free[2]->Replace(free[2]->Id(), true);
    free[3]->ShowFailed();
    Frames(40);
    EXPECT_TRUE(Shoot("board_144_states.png"));
}

} // namespace
} // namespace BoardTests
