/*
 * Maps a loaded template to its root object and, on release, unloads what is held unless it is a
 * GameObject.
 */
#include "LumoFramework/Scripts/Framework/ResModule/BaseRes.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Reflection/GameObjectTemplate.h"
#include "Engine/Resources/AssetBundle.h"
#include "Engine/Resources/Resources.h"

namespace Lumo
{

Engine::Object* BaseRes::AsResAsset(Engine::Object* loaded)
{
    if (auto* prefab = dynamic_cast<Engine::GameObjectTemplate*>(loaded))
        return prefab->root();
    return loaded;
}

void BaseRes::OnReleaseRes()
{
    Engine::Object* held = m_Asset.Get();
    if (held && !dynamic_cast<Engine::GameObject*>(held))
    {
        // Resources is the fallback when AssetBundle::UnloadAsset returns false.
        if (!Engine::AssetBundle::UnloadAsset(held))
            Engine::Resources::UnloadAsset(held);
    }
    m_Asset = nullptr;
}

} // namespace Lumo
