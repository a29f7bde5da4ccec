#pragma once
// One group button of an A/B row of the debug panel: its letter, and the row's handler called with the group.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "GameScripts/UIModule/Components/Base/MyButton.h"
#include "LumoFramework/Scripts/Framework/I18NModule/MyTMP.h"

#include <functional>
#include <string>

namespace MainGame
{

class ABTestButton : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(ABTestButton, group, button)

public:
    Engine::Ref<Lumo::MyTMP> group;
    Engine::Ref<MyButton> button;
    std::function<void(int)> OnItemClick;

    // "A" to "H" for groups 1 to 8, "" for any other number.
    static std::string GroupLetter(int gr);
    void InitGroup(int gr);
    int Index() const { return _index; }

protected:
    void Awake() override;

private:
    int _index = 0;
};

} // namespace MainGame
