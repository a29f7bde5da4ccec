// Simple sprite particles: a stand-in with the playback surface the game uses (play, stop, clear, counts) and a
// small, deterministic simulation (the engine's generator) that a renderer can draw.
//
// Emission: `burstCount` particles at the start of every cycle plus `emissionRate` per second while emitting; a
// cycle lasts `duration` and repeats when `looping`. Each particle starts at the system's origin with a random
// direction within `spreadAngle` degrees around straight up, speed `startSpeed`, size `startSize`, colour
// `startColor`, lives `startLifetime` seconds and falls with `gravity` (units per second squared, y up); its
// colour fades out over the last quarter of its life. At most `maxParticles` live at once.
// Play() starts emitting (a paused system resumes); Stop() stops emitting and lets live particles finish
// (Stop(true) also clears them); isPlaying is true while emitting or while particles are alive. Both act on the
// systems below the object too (withChildren). Time runs in Update with the game's scaled time.
#pragma once

#include "Engine/Animation/ParticleSystemRenderer.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Render/Sprite.h"

#include <string>
#include <vector>

namespace Engine
{

struct Particle
{
    Vector2 position; // relative to the system's object
    Vector2 velocity;
    float size = 0;
    Color color;
    float age = 0;
    float lifetime = 0;
};

class ParticleSystem final : public MonoBehaviour
{
    ENGINE_COMPONENT(ParticleSystem, duration, looping, playOnAwake, startLifetime, startSpeed, startSize, startColor,
                     emissionRate, burstCount, maxParticles, spreadAngle, gravity, sprite)

public:
    float duration = 1;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 1;
    float startSpeed = 100;
    float startSize = 20;
    Color startColor = Color::white();
    float emissionRate = 10;
    int burstCount = 0;
    int maxParticles = 100;
    float spreadAngle = 360;
    Vector2 gravity;
    Ref<Sprite> sprite;

    void Play(bool withChildren = true);
    void Stop(bool clear = false, bool withChildren = true);
    void Clear(bool withChildren = true);
    bool isPlaying() const { return m_Emitting || !m_Particles.empty(); }
    bool isEmitting() const { return m_Emitting; }
    int particleCount() const { return static_cast<int>(m_Particles.size()); }
    const std::vector<Particle>& particles() const { return m_Particles; }
    // The draw settings on this object, or nullptr.
    ParticleSystemRenderer* renderer() const { return GetComponent<ParticleSystemRenderer>(); }
    // Simulates `seconds`; Update calls it.
    void Simulate(float seconds);

protected:
    void Awake() override;
    void Update() override;

private:
    void PlaySelf();
    void Emit(int count);
    std::vector<ParticleSystem*> Systems(bool withChildren);

    std::vector<Particle> m_Particles;
    bool m_Emitting = false;
    float m_CycleTime = 0;
    float m_EmitDebt = 0;
};

} // namespace Engine
