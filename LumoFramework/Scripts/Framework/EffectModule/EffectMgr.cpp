/*
 * Puts effect instances on screen and takes them back. The show methods get an instance from
 * AllocateEffectObj, parent and position it, and pass it to RecycleLater when the lifetime is
 * positive; RecycleEffect then returns it to its pool or destroys it. The instance's object name
 * doubles as pool and resource key, so it must not be renamed while shown. OnSingletonInit has to
 * run first, because pools and copies both draw on the loader it creates.
 */
#include "LumoFramework/Scripts/Framework/EffectModule/EffectMgr.h"

#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Animation/ParticleSystemRenderer.h"
#include "Engine/Core/Debug.h"
#include "Engine/Reflection/GameObjectTemplate.h"
#include "LumoFramework/Scripts/Framework/App/LayerDefine.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/GameObjectPoolMgr.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Framework/UIModule/EngineUI.h"
#include "LumoFramework/Scripts/Framework/UIModule/PanelLoader.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/UITools.h"
#include "LumoFramework/Scripts/Tools/SceneObjectExtensions.h"

#include <algorithm>

namespace Lumo
{

namespace
{

// The asset may be a template or a plain object; null or any other type gives nullptr, since both
// casts then fail.
Engine::GameObject* TemplateRoot(Engine::Object* asset)
{
    if (auto* tmpl = dynamic_cast<Engine::GameObjectTemplate*>(asset))
        return tmpl->root();
    return dynamic_cast<Engine::GameObject*>(asset);
}

GameObjectPoolGroup& DefaultGroup()
{
    return *GameObjectPoolMgr::S()->group();
}

} // namespace

void EffectMgr::OnSingletonInit()
{
    UIDataTable::AddPanelDataCache(EngineUI::UIParticlePanel, 1);
    m_ResLoader = ResLoader::Allocate("EffectLoader");
    m_EffectRoot = transform();
}

void EffectMgr::OnDestroy()
{
    // The null test covers a manager destroyed before OnSingletonInit gave it a loader.
    if (m_ResLoader)
        m_ResLoader->Recycle2Cache();
    m_ResLoader.reset();
}

void EffectMgr::AddEffectPool(const std::string& name, int max, int init)
{
    // A name that yields no prefab adds no pool and is not reported here.
    if (Engine::GameObject* prefab = TemplateRoot(m_ResLoader->LoadSync(name)))
        DefaultGroup().AddPool(name, prefab, max, init);
}

Engine::GameObject* EffectMgr::AllocateEffectObj(const std::string& effectName)
{
    Engine::GameObject* effect = nullptr;
    if (DefaultGroup().HasPool(effectName))
        effect = DefaultGroup().Allocate(effectName);
    else
        effect = PanelLoader::MakeCopy(m_ResLoader->LoadSync(effectName), nullptr);
    // Reached from both branches, so a pool that hands out nothing is reported with the same
    // message as a failed load.
    if (!effect)
    {
        Engine::Debug::LogError("[EffectMgr] no effect template: " + effectName);
        return nullptr;
    }
    // RecycleEffect reads this name back to find the pool or the resource to release. Without it
    // the instance could not be matched to where it came from.
    effect->SetName(effectName);
    return effect;
}

// True only when the instance went back to a pool; false for null and for an unpooled copy, which
// is destroyed instead.
bool EffectMgr::RecycleEffect(Engine::GameObject* effect)
{
    if (!effect)
        return false;
    const std::string name = effect->name();
    if (!DefaultGroup().HasPool(name))
    {
        m_ResLoader->ReleaseRes(name);
        Engine::Object::Destroy(effect);
        return false;
    }
    // A pooled instance will be shown again, so its particle systems are stopped and its scale is
    // put back to one before the pool takes it.
    for (Engine::ParticleSystem* particles : effect->GetComponentsInChildren<Engine::ParticleSystem>())
        particles->Stop(false, true);
    effect->transform()->SetLocalScale(Engine::Vector3::one());
    EffectBase* base = effect->GetComponent<EffectBase>();
    DefaultGroup().Recycle(name, effect);
    // The test of base matters: an effect without an EffectBase has a null base, which would
    // otherwise equal a list entry whose Ref has become empty, and Reset would be called on null.
    auto listed = std::find_if(m_ActiveEffects.begin(), m_ActiveEffects.end(),
                               [base](const Engine::Ref<EffectBase>& e) { return base && e.Get() == base; });
    if (listed != m_ActiveEffects.end())
    {
        base->Reset();
        base->acitve = false;
        m_ActiveEffects.erase(listed);
    }
    return true;
}

// Keeps at most one entry per EffectBase, so repeated calls for one instance are harmless. Null
// effects and effects without an EffectBase are ignored.
void EffectMgr::RegisterActive(Engine::GameObject* effect, bool markActive)
{
    EffectBase* base = effect ? effect->GetComponent<EffectBase>() : nullptr;
    if (!base)
        return;
    const bool listed = std::any_of(m_ActiveEffects.begin(), m_ActiveEffects.end(),
                                    [base](const Engine::Ref<EffectBase>& e) { return e.Get() == base; });
    if (listed)
        return;
    m_ActiveEffects.emplace_back(base);
    // Only ShowEffect asks for the flag; the UI paths list the effect and leave its flag as it is.
    if (markActive)
        base->acitve = true;
}

Engine::GameObject* EffectMgr::ShowEffect(const std::string& effectName, Engine::Vector3 worldPos, int /*sortOrder*/,
                                          float lifeTime, Callback callback)
{
    Engine::GameObject* effect = AllocateEffectObj(effectName);
    if (!effect)
        return nullptr;
    RegisterActive(effect, true);
    effect->transform()->SetParent(m_EffectRoot.Get(), true);
    // Set after the parent, so the requested world position is what remains whatever the
    // reparenting did.
    effect->transform()->SetPosition(worldPos);
    // With a lifetime of zero or less nothing is scheduled: the effect stays until someone calls
    // RecycleEffect, and the callback is not run.
    if (lifeTime > 0.0f)
        RecycleLater(effect, lifeTime, std::move(callback));
    return effect;
}

Engine::GameObject* EffectMgr::ShowUIEffect(const std::string& effectName, Engine::Vector3 worldPos, float lifeTime,
                                            int sortOffset, Callback callback)
{
    // The panel is looked up again whenever the Ref is empty, which includes a panel destroyed
    // since the last effect.
    if (!m_Panel)
        m_Panel = dynamic_cast<UIParticlePanel*>(UIMgr::S()->FindPanel(EngineUI::UIParticlePanel));
    Engine::GameObject* effect = AllocateEffectObj(effectName);
    if (!effect)
        return nullptr;
    RegisterActive(effect, false);
    // UI effects here start from a base order of 1000, so a sortOffset of 5 gives 1005.
    const int sortOrder = 1000 + sortOffset;
    if (UIParticlePanel* panel = m_Panel.Get())
    {
        DoShowUIEffect(effect, panel->transform(), sortOrder, worldPos, lifeTime, std::move(callback));
        return effect;
    }
    // The panel may open after this method has returned, so the manager and the effect are held as
    // Refs and tested again before use.
    Engine::Ref<EffectMgr> self(this);
    Engine::Ref<Engine::GameObject> effectRef(effect);
    UIMgr::S()->OpenTopPanel(EngineUI::UIParticlePanel,
                             [self, effectRef, sortOrder, worldPos, lifeTime, callback](AbstractPanel* opened)
                             {
                                 auto* panel = dynamic_cast<UIParticlePanel*>(opened);
                                 if (!self || !effectRef || !panel)
                                     return;
                                 self->m_Panel = panel;
                                 self->DoShowUIEffect(effectRef.Get(), panel->transform(), sortOrder, worldPos,
                                                      lifeTime, callback);
                             });
    // The caller gets the instance even if the panel has not opened yet; parent, layer, sorting
    // order and position are applied only once it has.
    return effect;
}

// With a null root the effect goes to the shared particle panel instead; sortOrder is not used
// there, and the offset of 0 gives order 1000.
Engine::GameObject* EffectMgr::ShowUIEffectInPanel(const std::string& effectName, Engine::Vector3 worldPos,
                                                   float lifeTime, Engine::Transform* root, int sortOrder,
                                                   Callback callback)
{
    Engine::GameObject* effect = nullptr;
    if (root)
    {
        effect = AllocateEffectObj(effectName);
        if (effect)
            DoShowUIEffect(effect, root, sortOrder, worldPos, lifeTime, std::move(callback));
    }
    else
        effect = ShowUIEffect(effectName, worldPos, lifeTime, 0, std::move(callback));
    // ShowUIEffect has already registered the instance on the fallback path, so this call changes
    // nothing there; it is needed for the path with a root.
    RegisterActive(effect, false);
    return effect;
}

void EffectMgr::DoShowUIEffect(Engine::GameObject* effect, Engine::Transform* root, int sortOrder,
                               Engine::Vector3 worldPos, float lifeTime, Callback callback)
{
    effect->transform()->SetParent(root, true);
    // Follows SetParent so that the local scale ends at one under the new parent.
    effect->transform()->SetLocalScale(Engine::Vector3::one());
    UITools::SetGameObjectLayer(effect, LayerDefine::LAYER_UI);
    // All renderers of the instance get the same order, which replaces any differences set in the
    // template.
    for (Engine::ParticleSystemRenderer* renderer : effect->GetComponentsInChildren<Engine::ParticleSystemRenderer>())
        renderer->sortingOrder = sortOrder;
    effect->transform()->SetPosition(worldPos);
    if (lifeTime > 0.0f)
        RecycleLater(effect, lifeTime, std::move(callback));
}

void EffectMgr::RecycleLater(Engine::GameObject* effect, float lifeTime, Callback callback)
{
    Engine::Ref<EffectMgr> self(this);
    Engine::Ref<Engine::GameObject> effectRef(effect);
    SceneObjectExtensions::CallWithDelay(this, lifeTime,
                                         [self, effectRef, callback = std::move(callback)]
                                         {
                                             if (self && effectRef)
                                                 self->RecycleEffect(effectRef.Get());
                                             // Outside the test above, so the callback runs even
                                             // if the effect was destroyed before its time was up.
                                             if (callback)
                                                 callback();
                                         });
}

} // namespace Lumo
