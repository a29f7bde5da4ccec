#pragma once
// Drives the plain text component of its own object: writes the text of `key` (empty for None) in the current
// language, with `m_Value` as format arguments and `postType` as case post-processing, when created, when enabled and
// after every language change while enabled. It always translates.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Events/Args.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Text.h"
#include "LumoFramework/Scripts/Framework/I18NModule/AllLanguage.h"
#include "LumoFramework/Scripts/Framework/I18NModule/LanguageDefine.h"

namespace Lumo
{

class AutoTranslateText : public Engine::MonoBehaviour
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

    ENGINE_COMPONENT(AutoTranslateText, language, key, postType, text)

public:
    AllLanguage language = AllLanguage::English;
    LanguageDefine key = LanguageDefine::None;
    TransTxtPostType postType = TransTxtPostType::None;
    Engine::Ref<Engine::Text> text;
    Engine::Args m_Value;

    void SetKeyValue(LanguageDefine newKey, const Engine::Args& value);
    void ReTranslation();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Translate(AllLanguage lan);
    void HandleEvent(int id, const Engine::Args& args);
};

ENGINE_ENUM(AutoTranslateText::TransTxtPostType, None, ToUpper, ToLower, Capital1st, Capital1stAny)

} // namespace Lumo
