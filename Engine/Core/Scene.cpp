/*
 * Builds a fresh list of the game objects behind a scene's roots, in root order.
 */
#include "Engine/Core/Scene.h"

#include "Engine/Core/GameObject.h"

namespace Engine
{

std::vector<GameObject*> Scene::GetRootGameObjects() const
{
    std::vector<GameObject*> out;
    out.reserve(m_Roots.size());
    for (Transform* root : m_Roots)
        out.push_back(root->gameObject());
    return out;
}

} // namespace Engine
