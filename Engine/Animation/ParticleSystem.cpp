/*
 * Runs a simple particle simulation on the CPU. PlaySelf starts a cycle with a burst, and
 * Simulate, driven by Update, ages and moves the live particles, removes expired ones and emits
 * new ones while the system is emitting. Stopping ends only the emission, unless clear is set:
 * particles already alive go on until their lifetime is over.
 */
#include "Engine/Animation/ParticleSystem.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine
{

void ParticleSystem::Awake()
{
    if (playOnAwake)
    {
        PlaySelf();
    }
}

void ParticleSystem::Update()
{
    Simulate(Time::deltaTime());
}

std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren)
{
    if (!withChildren)
    {
        return {this};
    }
    return GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren)
{
    for (ParticleSystem* system : Systems(withChildren))
    {
        system->PlaySelf();
    }
}

void ParticleSystem::PlaySelf()
{
    // Playing an emitting system changes nothing, so repeated calls neither restart the cycle nor
    // add bursts.
    if (m_Emitting)
    {
        return;
    }
    m_Emitting = true;
    m_CycleTime = 0;
    m_EmitDebt = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear, bool withChildren)
{
    for (ParticleSystem* system : Systems(withChildren))
    {
        system->m_Emitting = false;
        if (clear)
        {
            system->m_Particles.clear();
        }
    }
}

void ParticleSystem::Clear(bool withChildren)
{
    for (ParticleSystem* system : Systems(withChildren))
    {
        system->m_Particles.clear();
    }
}

void ParticleSystem::Emit(int count)
{
    constexpr float kDegToRad = std::numbers::pi_v<float> / 180;
    // Clamped at zero because maxParticles may have been lowered below the number already alive.
    const int room = std::max(0, maxParticles - static_cast<int>(m_Particles.size()));
    for (int i = 0; i < std::min(count, room); ++i)
    {
        // 90 degrees points straight up, so a spreadAngle of 60 gives directions between 60 and
        // 120 degrees.
        const float angle = (90 + Random::Range(-spreadAngle / 2, spreadAngle / 2)) * kDegToRad;
        Particle p;
        p.velocity = Vector2(std::cos(angle), std::sin(angle)) * startSpeed;
        p.size = startSize;
        p.color = startColor;
        p.lifetime = startLifetime;
        m_Particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float seconds)
{
    if (seconds <= 0)
    {
        return;
    }
    for (Particle& p : m_Particles)
    {
        p.age += seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        const float left = p.lifetime - p.age;
        // Alpha stays full until the last quarter of the lifetime, then fades to zero. With a
        // lifetime of 2 and 0.25 left, the factor is 0.25 / 0.5 = 0.5.
        p.color.a = startColor.a * std::clamp(left / (0.25f * std::max(p.lifetime, 1e-6f)), 0.0f, 1.0f);
    }
    // Expired particles go before new ones are emitted, which frees their room under maxParticles.
    std::erase_if(m_Particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!m_Emitting)
    {
        return;
    }
    // Fractions of a particle carry over between steps. At a rate of 10 and steps of 0.016 the
    // debt grows by 0.16, so the seventh step reaches 1.12, emits one and keeps 0.12.
    m_EmitDebt += emissionRate * seconds;
    const int due = static_cast<int>(m_EmitDebt);
    m_EmitDebt -= static_cast<float>(due);
    Emit(due);
    m_CycleTime += seconds;
    if (m_CycleTime >= duration)
    {
        if (looping && duration > 0)
        {
            // Keeps the overrun, so cycles don't drift: 1.1 with a duration of 1 continues at 0.1.
            m_CycleTime = std::fmod(m_CycleTime, duration);
            Emit(burstCount);
        }
        else
        {
            m_Emitting = false;
        }
    }
}

} // namespace Engine
