#pragma once
// The merge effect of a matched pair. The two tiles move under the effect's node (kept where they are on screen),
// turn face up one after the other when face down, swing out and rush together at the midpoint, where the
// callback learns the meeting point; then the match sound, the fade, the combo callback, and after 0.15 s the
// tiles go back to the pool and the effect removes itself.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Task.h"
#include "GameScripts/UIModule/Components/Game/MahjongItem.h"

#include <functional>
#include <string>

namespace MainGame
{

class MahjongMergeAnim : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(MahjongMergeAnim)

public:
    static constexpr float kDestroyDelay = 0.15f;

    // The result is the effect's world position.
    Engine::Task<Engine::Vector3> PlayMergeAnim(Engine::Ref<MahjongItem> item1, Engine::Ref<MahjongItem> item2,
                                                int order, bool perfect, std::function<void()> comboCallback,
                                                std::function<void(Engine::Vector3)> callback);
    // The match sound of the player's "TEST_Voice_Eliminate" group.
    static std::string MatchSound();

private:
    struct Pair
    {
        Engine::Ref<MahjongItem> left;
        Engine::Ref<MahjongItem> right;
        Engine::Vector3 center;
    };

    void InitPosition(const MahjongItem& item1, const MahjongItem& item2);
    Pair InitMahjong(Engine::Ref<MahjongItem> item1, Engine::Ref<MahjongItem> item2, int order);
};

} // namespace MainGame
