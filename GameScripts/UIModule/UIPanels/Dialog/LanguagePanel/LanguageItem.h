#pragma once
// One language of the language dialog: the language's name in that language, a tick and the selected colours when
// it is the current language, and a click that reports the language.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Events/Event.h"
#include "Engine/Math/Color.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Image.h"
#include "GameScripts/UIModule/Components/Base/MyButton.h"
#include "LumoFramework/Scripts/Framework/I18NModule/AllLanguage.h"
#include "LumoFramework/Scripts/Framework/I18NModule/MyTMP.h"

#include <string_view>

namespace MainGame
{

class LanguageItem : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(LanguageItem, language, background, tick, text, button, select, unselect, selectText, unselectText)

public:
    Lumo::AllLanguage language = Lumo::AllLanguage::English;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::GameObject> tick;
    Engine::Ref<Lumo::MyTMP> text;
    Engine::Ref<MyButton> button;
    Engine::Color select = Engine::Color::white();
    Engine::Color unselect = Engine::Color::white();
    Engine::Color selectText = Engine::Color::white();
    Engine::Color unselectText = Engine::Color::white();
    Engine::Event<Lumo::AllLanguage> OnLanguageItemClick;

    // A language's name as its speakers write it; "English" for Unknown.
    static std::string_view NativeName(Lumo::AllLanguage lan);

    void UpdateState(bool selected);
    void Init(Lumo::AllLanguage lan) { UpdateState(lan == language); }
    void UpdateSelect(Lumo::AllLanguage lan) { UpdateState(lan == language); }

protected:
    void Start() override;
};

} // namespace MainGame
