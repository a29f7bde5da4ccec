#pragma once
// Shows particle effects in the world (under the manager's own object) or above the UI (in the particle panel, or
// under a given UI parent), taking instances from the default pool group when it has a pool of the effect's name
// and otherwise copying the loaded template, and recycles them after an optional lifetime of game time.
//   EffectMgr::S()->AddEffectPool("Resources/Effects/Sparkle", 10, 2);
//   EffectMgr::S()->ShowUIEffect("Resources/Effects/Sparkle", worldPos, 1.5f, 0, nullptr);
//
// Decisions:
// - An effect name with neither a pool nor a loadable template logs an error and shows nothing (nullptr).
// - The world path does not apply its sorting order: world effects sort by their own renderers' values.
// - Delayed recycles are routines of the manager and hold Refs, so an instance destroyed meanwhile is skipped.
// Main thread only.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector3.h"
#include "LumoFramework/Scripts/Framework/EffectModule/EffectBase.h"
#include "LumoFramework/Scripts/Framework/EffectModule/UIParticlePanel.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingleton.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingletonName.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Lumo
{

class ResLoader;

class EffectMgr : public TMonoSingleton<EffectMgr>
{
public:
    using Callback = std::function<void()>;
    static constexpr TMonoSingletonName singletonName{"[Tools]/EffectMgr"};

    void OnSingletonInit() override;
    void OnDestroy() override;

    void AddEffectPool(const std::string& name, int max, int init);
    Engine::GameObject* AllocateEffectObj(const std::string& effectName);
    bool RecycleEffect(Engine::GameObject* effect);

    Engine::GameObject* ShowEffect(const std::string& effectName, Engine::Vector3 worldPos, int sortOrder,
                                   float lifeTime, Callback callback);
    Engine::GameObject* ShowUIEffect(const std::string& effectName, Engine::Vector3 worldPos, float lifeTime,
                                     int sortOffset, Callback callback);
    Engine::GameObject* ShowUIEffectInPanel(const std::string& effectName, Engine::Vector3 worldPos, float lifeTime,
                                            Engine::Transform* root, int sortOrder, Callback callback);

    // The shown effects that carry an EffectBase (destroyed ones read as empty).
    const std::vector<Engine::Ref<EffectBase>>& activeEffects() const { return m_ActiveEffects; }
    UIParticlePanel* panel() const { return m_Panel.Get(); }

private:
    void RegisterActive(Engine::GameObject* effect, bool markActive);
    void DoShowUIEffect(Engine::GameObject* effect, Engine::Transform* root, int sortOrder, Engine::Vector3 worldPos,
                        float lifeTime, Callback callback);
    void RecycleLater(Engine::GameObject* effect, float lifeTime, Callback callback);

    std::shared_ptr<ResLoader> m_ResLoader;
    Engine::Ref<Engine::Transform> m_EffectRoot;
    Engine::Ref<UIParticlePanel> m_Panel;
    std::vector<Engine::Ref<EffectBase>> m_ActiveEffects;
};

} // namespace Lumo
