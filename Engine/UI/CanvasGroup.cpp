#include "Engine/UI/CanvasGroup.h"

#include "Engine/Core/GameObject.h"

namespace Engine
{

bool CanvasGroup::GroupsAllowInteraction(const GameObject* go)
{
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>())
        {
            if (!group->enabled())
                continue;
            if (!group->interactable())
                return false;
            if (group->ignoreParentGroups())
                return true;
        }
    return true;
}

} // namespace Engine
