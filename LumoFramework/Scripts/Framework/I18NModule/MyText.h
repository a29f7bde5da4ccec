#pragma once
// The plain-text sibling of MyTMP: a text showing the text of `key` in the current language, again after every
// language change, with the same case post-processing; no key by name and no rich-text switch. With `isOnlyText`
// (the default) it never translates and never listens.
#include "Engine/Events/Args.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Text.h"
#include "LumoFramework/Scripts/Framework/I18NModule/AllLanguage.h"
#include "LumoFramework/Scripts/Framework/I18NModule/LanguageDefine.h"

namespace Lumo
{

class MyText : public Engine::Text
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

    ENGINE_COMPONENT_DERIVED(MyText, Engine::Text, language, key, postType, isOnlyText)

public:
    AllLanguage language = AllLanguage::English;
    LanguageDefine key = LanguageDefine::None;
    TransTxtPostType postType = TransTxtPostType::None;
    bool isOnlyText = true;
    Engine::Args _args;

    void SetKeyValue(LanguageDefine newKey, const Engine::Args& value);
    void ReTranslation();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void Translate(AllLanguage lan);
    void HandleEvent(int id, const Engine::Args& args);
};

ENGINE_ENUM(MyText::TransTxtPostType, None, ToUpper, ToLower, Capital1st, Capital1stAny)

} // namespace Lumo
