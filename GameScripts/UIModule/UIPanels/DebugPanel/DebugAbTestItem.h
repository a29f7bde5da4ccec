#pragma once
// One A/B row of the debug panel: the test's title with its current group, and one button per group; the current
// group's button is cyan, and a tap moves the test to that group at once (saved).
#include "Engine/Core/GameObject.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Text.h"
#include "GameScripts/UIModule/UIPanels/DebugPanel/ABTestButton.h"

#include <string>
#include <vector>

namespace MainGame
{

class DebugAbTestItem : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(DebugAbTestItem, title, items, button, background, TitleText)

public:
    Engine::Ref<Engine::Text> title;
    Engine::Ref<Engine::Transform> items;
    Engine::Ref<ABTestButton> button;
    Engine::Ref<Engine::GameObject> background;
    Engine::Ref<Engine::Text> TitleText;

    // The title's group name: "A" to "F" for groups 1 to 6, "None" otherwise.
    static std::string GroupName(int group);
    void Init(const std::string& til, const std::string& key, int lastGroup);
    // A section header.
    void Init(const std::string& headerTitle);

    const std::vector<Engine::Ref<ABTestButton>>& buttons() const { return _items; }

private:
    void OnItemClick(int group);
    void Refresh();

    std::string _key;
    std::string _title;
    std::vector<Engine::Ref<ABTestButton>> _items;
};

} // namespace MainGame
