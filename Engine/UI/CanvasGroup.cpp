/*
 * Climbs from an object through its ancestors and checks the enabled canvas groups on the way to
 * decide whether controls there may respond.
 */
#include "Engine/UI/CanvasGroup.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/UICast.h"

namespace Engine
{

bool CanvasGroup::GroupsAllowInteraction(const GameObject* go)
{
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (const auto& component : t->gameObject()->components())
        {
            CanvasGroup* group = UICast<CanvasGroup>(component.get());
            if (!group || !group->enabled())
                continue;
            if (!group->interactable())
                return false;
            // Tested after interactable, so a group that ignores its parents still applies its own
            // setting.
            if (group->ignoreParentGroups())
                return true;
        }
    return true;
}

} // namespace Engine
