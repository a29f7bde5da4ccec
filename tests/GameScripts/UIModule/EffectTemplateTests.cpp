// Every effect and top-bar template of the built package loads through the resource manager without an error
// line, and a copy has every field its component binds.
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Core/Debug.h"
#include "GameScripts/UIModule/Components/Game/Anim/ComboAnim.h"
#include "GameScripts/UIModule/Components/Game/Anim/MahjongAddScoreAnim.h"
#include "GameScripts/UIModule/Components/Game/Anim/MahjongLockedAnim.h"
#include "GameScripts/UIModule/Components/Game/Anim/MahjongMinusScoreAnim.h"
#include "GameScripts/UIModule/Components/Game/GameTop.h"
#include "GameScripts/UIModule/Components/Game/PropItem.h"
#include "GameScripts/UIModule/EffectTestFixture.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"

#include <functional>

using namespace MainGame;

namespace
{

// The loader is kept in the fixture so that one loader serves every template a test copies. It is
// made on the first call to Copy, which comes after SetUp has registered the component types and
// initialised the resource manager.
class EffectTemplateTest : public EffectTest
{
protected:
    // A live copy of the named template, or nullptr after a failed expectation.
    Engine::GameObject* Copy(const std::string& name)
    {
        if (!m_Loader)
            m_Loader = Lumo::ResLoader::Allocate("effect_templates");
        // The capture must start before the load, so that the lines the load writes can be turned
        // into failures that carry the template's name.
        Engine::Debug::Capture log;
        // The cast gives null for an asset that is not a game object, so a wrong kind of asset
        // fails the same expectation as a null load.
        auto* original = dynamic_cast<Engine::GameObject*>(m_Loader->LoadSync(name));
        for (const auto& line : log.lines())
            ADD_FAILURE() << name << ": " << line.message;
        // ASSERT_NE cannot be used here because it returns without a value; the null goes on to
        // the caller instead.
        EXPECT_NE(original, nullptr) << name;
        return original ? Engine::Object::Instantiate(original, nullptr, false) : nullptr;
    }

    std::shared_ptr<Lumo::ResLoader> m_Loader;
};

TEST_F(EffectTemplateTest, EveryEffectTemplateBindsItsParts)
{
    // Each check returns void because a failed ASSERT inside it returns from that lambda only. The
    // loop below then still reaches the remaining templates.
    const std::pair<const char*, std::function<void(Engine::GameObject&)>> cases[] = {
        {"MahjongAddScoreAnim",
         [](Engine::GameObject& go)
         {
             auto* anim = go.GetComponent<MahjongAddScoreAnim>();
             ASSERT_NE(anim, nullptr);
             // The order matters: skeletonData is read only once spine is known to be bound.
             EXPECT_TRUE(anim->canvas && anim->score && anim->spine && anim->spine->skeletonData);
             EXPECT_NE(anim->normalColor, anim->comboColor);
         }},
        {"MahjongMinusScoreAnim",
         [](Engine::GameObject& go)
         {
             auto* anim = go.GetComponent<MahjongMinusScoreAnim>();
             ASSERT_NE(anim, nullptr);
             EXPECT_TRUE(anim->canvas && anim->score);
         }},
        {"MahjongLockedAnim",
         [](Engine::GameObject& go)
         {
             auto* anim = go.GetComponent<MahjongLockedAnim>();
             ASSERT_NE(anim, nullptr);
             EXPECT_TRUE(anim->canvas && anim->message);
         }},
        {"ComboAnim",
         [](Engine::GameObject& go)
         {
             auto* badge = go.GetComponent<ComboAnim>();
             ASSERT_NE(badge, nullptr);
             EXPECT_TRUE(badge->combo && badge->number1 && badge->number2);
             // The size is asserted first, since the loop below would pass on an empty list.
             ASSERT_EQ(badge->numbers.size(), 10u);
             for (const auto& digit : badge->numbers)
                 EXPECT_TRUE(digit);
         }},
        {"MergeBurst",
         [](Engine::GameObject& go) { EXPECT_NE(go.GetComponentInChildren<Engine::ParticleSystem>(), nullptr); }},
        {"GameTop",
         [](Engine::GameObject& go)
         {
             auto* top = go.GetComponent<GameTop>();
             ASSERT_NE(top, nullptr);
             EXPECT_TRUE(top->levelTitle && top->scoreTitle && top->matchesTitle && top->level && top->score &&
                         top->matches && top->scoreAnim && top->scoreParticle);
             // Only the relation is fixed, so both sizes can change as long as fontSizePt stays
             // the smaller.
             EXPECT_LT(top->fontSizePt, top->fontSize);
         }},
        {"GameTopNew", [](Engine::GameObject& go) { EXPECT_TRUE(go.GetComponent<GameTop>()->scoreParticle); }},
        {"PropItem",
         [](Engine::GameObject& go)
         {
             auto* badge = go.GetComponent<PropItem>();
             ASSERT_NE(badge, nullptr);
             EXPECT_TRUE(badge->add && badge->count);
         }},
    };
    for (const auto& [name, check] : cases)
    {
        // The checks' own messages don't name the template; the trace adds it to each failure
        // raised in this pass.
        SCOPED_TRACE(name);
        Engine::GameObject* copy = Copy(name);
        // Copy has already recorded a failure for a null, so the pass just ends.
        if (copy)
            check(*copy);
    }
}

} // namespace
