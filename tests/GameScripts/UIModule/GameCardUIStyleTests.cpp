// The board decoration follows the group of "TEST_Mahjong_Landscape" when it starts.
#include "Engine/Core/GameObject.h"
#include "Engine/Render/Texture2D.h"
#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/GameServicesFixture.h"
#include "GameScripts/UIModule/Components/Game/GameCardUIStyle.h"

namespace
{

class GameCardUIStyleTest : public GameServicesTest
{
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        StartStore();
    }

    // The picture the decoration shows after its first frame, for a player in `group`.
    Engine::Sprite* Shown(int group)
    {
        // The group has to be set before the component starts, and each call builds a new node, so
        // every case gets its own start.
        ABTestMgr::S()->SetAbTestGroup("TEST_Mahjong_Landscape", group);
        auto* node = Engine::GameObject::Create("card", nullptr, true);
        auto* image = node->AddComponent<Engine::Image>();
        auto* style = node->AddComponent<MainGame::GameCardUIStyle>();
        style->image = image;
        style->defUI = m_Default.get();
        style->newUI = m_New.get();
        // The image and both pictures are assigned before this frame, because the choice between
        // them is made in it.
        Frame();
        return image->sprite();
    }

    // Must stay declared above the sprites: members are initialised in declaration order and both
    // sprites are cut from this texture.
    std::shared_ptr<Engine::Texture2D> m_Texture = std::make_shared<Engine::Texture2D>(4, 4);
    std::shared_ptr<Engine::Sprite> m_Default = Engine::Sprite::Create(m_Texture, {0, 0, 2, 2});
    std::shared_ptr<Engine::Sprite> m_New = Engine::Sprite::Create(m_Texture, {2, 2, 2, 2});
};

TEST_F(GameCardUIStyleTest, GroupsTwoAndThreeShowTheNewPicture)
{
    // Groups 1 and 4 are the neighbours of the range that shows the new picture, and 0 is checked
    // as well.
    const std::pair<int, bool> cases[] = {{0, false}, {1, false}, {2, true}, {3, true}, {4, false}};
    for (const auto& [group, isNew] : cases)
        EXPECT_EQ(Shown(group), isNew ? m_New.get() : m_Default.get()) << group;
}

} // namespace
