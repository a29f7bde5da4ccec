/*
 * Runs a small particle effect through the fixture's 1/16 s clock, or through Simulate directly,
 * and checks particle counts and the playing and emitting states. MakeSystem gives the systems
 * here the same one-second, five-burst, 16-per-second setup, so expected counts can be worked out
 * by hand.
 */
#include "AnimationTestFixture.h"
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"

namespace Engine
{
namespace
{

class ParticleSystemTest : public AnimationTest
{
protected:
    ParticleSystem* MakeSystem(GameObject* go)
    {
        // The object stays inactive while the fields are set, so activation already finds
        // playOnAwake false and nothing starts before Play.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->looping = false;
        ps->duration = 1;
        ps->startLifetime = 0.5f;
        ps->emissionRate = 16;
        ps->burstCount = 5;
        go->SetActive(true);
        return ps;
    }
};

TEST_F(ParticleSystemTest, BurstThenRateThenParticlesLiveOutTheirLifetime)
{
    auto* ps = MakeSystem(GameObject::Create("fx"));
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 5);
    Advance(0.25f); // burst still alive, 4 more emitted
    EXPECT_EQ(ps->particleCount(), 9);
    Advance(0.75f); // the burst died at 0.5 s; emission ends at 1 s
    // Emission is over at 1 s, but particles born after 0.5 s are still alive, so the system still
    // counts as playing.
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    // A particle born at 1 s at the latest is gone by 1.5 s.
    Advance(0.5f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StopLetsParticlesFinishUnlessCleared)
{
    auto* ps = MakeSystem(GameObject::Create("fx"));
    ps->looping = true;
    ps->Play();
    Advance(0.25f);
    ps->Stop();
    const int alive = ps->particleCount();
    EXPECT_GT(alive, 0);
    // Had emission gone on, this 1/16 s step would have added one particle (16 / 16).
    Advance(0.0625f);
    EXPECT_LE(ps->particleCount(), alive);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, PlayReachesChildSystemsAndTheCapHolds)
{
    GameObject* parent = GameObject::Create("fx");
    auto* ps = MakeSystem(parent);
    auto* child = MakeSystem(GameObject::Create("sparks", parent->transform()));
    // The cap is below the burst of 5, so the burst itself must be cut to 3.
    child->maxParticles = 3;
    ps->Play();
    EXPECT_TRUE(child->isEmitting());
    EXPECT_EQ(child->particleCount(), 3);
    EXPECT_EQ(ps->renderer(), nullptr);
    parent->AddComponent<ParticleSystemRenderer>()->sortingOrder = 12;
    EXPECT_EQ(ps->renderer()->sortingOrder, 12);
}

TEST_F(ParticleSystemTest, SimulationIsRepeatableFromASeed)
{
    auto* ps = MakeSystem(GameObject::Create("fx"));
    ps->gravity = {0, -100};
    Random::InitState(7);
    ps->Play();
    ps->Simulate(0.25f);
    const auto first = ps->particles();
    ps->Stop(true);
    // The seed is set again before Play, so the burst draws the same random numbers as in the
    // first run.
    Random::InitState(7);
    ps->Play();
    ps->Simulate(0.25f);
    ASSERT_EQ(ps->particles().size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
    {
        EXPECT_EQ(ps->particles()[i].position, first[i].position);
    }
    EXPECT_LT(first[0].velocity.y, 100.0f); // gravity pulls every particle down
}

} // namespace
} // namespace Engine
