#pragma once
// A text that shows the text of a localisation key and shows it again whenever the language changes. The key is
// `key`, or the key's name in `languageKey` when `key` is None; `postType` post-processes the case. With `isOnlyText`
// (the default) it is a plain text: it never translates and never listens.
//
// Decisions:
// - It listens for EngineEventID::OnLanguageChange exactly while enabled (and not isOnlyText, read at each enable
//   and disable); the listener is bound to the component, so the bus skips it once the component is gone.
// - It translates when enabled and again when it starts (so twice in its first frame); SetKeyValue translates at
//   once. `language` is used only by ReTranslation and UpdateText; the rest follows the current language.
// - Format arguments are the boxed Args of SetKeyValue; they are not part of the template.
// - The case mode is the field `postType`: a template's component object uses "type" for the component's own
//   type, so the field cannot carry that name.
#include "Engine/Events/Args.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Text.h"
#include "LumoFramework/Scripts/Framework/I18NModule/AllLanguage.h"
#include "LumoFramework/Scripts/Framework/I18NModule/LanguageDefine.h"

#include <string>

namespace Lumo
{

class MyTMP : public Engine::Text
{
public:
    enum class TransTxtPostType
    {
        None = 0,
        ToUpper = 1,
        ToLower = 2,
        Capital1st = 3,
        Capital1stAny = 4,
    };

    ENGINE_COMPONENT_DERIVED(MyTMP, Engine::Text, language, key, languageKey, postType, enableRichText, isOnlyText)

public:
    AllLanguage language = AllLanguage::English;
    LanguageDefine key = LanguageDefine::None;
    std::string languageKey;
    TransTxtPostType postType = TransTxtPostType::None;
    bool enableRichText = true;
    bool isOnlyText = true;
    Engine::Args _args;

    void SetKeyValue(LanguageDefine newKey, const Engine::Args& value);
    void ReTranslation();
    void UpdateText();
    // The preferred height of the current text.
    float GetPreHeight() const;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void Translate(AllLanguage lan);
    void HandleEvent(int id, const Engine::Args& args);
    void ApplyText(const std::string& str);
};

ENGINE_ENUM(MyTMP::TransTxtPostType, None, ToUpper, ToLower, Capital1st, Capital1stAny)

} // namespace Lumo
