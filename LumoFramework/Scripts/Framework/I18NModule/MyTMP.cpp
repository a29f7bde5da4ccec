/*
 * Keeps a text component in step with the current language. Enabling, starting, a language event
 * and SetKeyValue all lead to Translate, which picks the key, has I18NMgr look up the text and
 * passes the result through ApplyText for the case change.
 */
#include "LumoFramework/Scripts/Framework/I18NModule/MyTMP.h"

#include "LumoFramework/Scripts/Framework/EventModule/EngineEventID.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"
#include "LumoFramework/Scripts/Framework/I18NModule/TransTxtPost.h"

namespace Lumo
{

void MyTMP::SetKeyValue(LanguageDefine newKey, const Engine::Args& value)
{
    // Stored before translating, because Translate reads both fields, and kept so that a later
    // language change can format the text again.
    _args = value;
    key = newKey;
    Translate(I18NMgr::S()->language());
}

void MyTMP::ReTranslation()
{
    // Drops the shared table first, so the lookup in Translate loads it afresh instead of reusing
    // the old texts.
    I18NMgr::S()->ResetConfig(language);
    Translate(language);
}

void MyTMP::UpdateText()
{
    Translate(language);
}

float MyTMP::GetPreHeight() const
{
    return preferredHeight();
}

void MyTMP::OnEnable()
{
    Engine::Text::OnEnable();
    if (isOnlyText)
        return;
    EnumEventSystem::S()->Register(EngineEventID::OnLanguageChange, OnEvent::Bind(this, &MyTMP::HandleEvent));
    Translate(I18NMgr::S()->language());
}

void MyTMP::Start()
{
    Engine::Text::Start();
    SetSupportRichText(enableRichText);
    Translate(I18NMgr::S()->language());
}

void MyTMP::OnDisable()
{
    Engine::Text::OnDisable();
    if (!isOnlyText)
        EnumEventSystem::S()->UnRegister(EngineEventID::OnLanguageChange, OnEvent::Bind(this, &MyTMP::HandleEvent));
}

void MyTMP::Translate(AllLanguage lan)
{
    if (isOnlyText)
        return;
    // The value key wins over the name. Only this branch passes _args, so a text found by
    // languageKey keeps any "{0}" as written.
    if (key != LanguageDefine::None)
        ApplyText(I18NMgr::S()->GetFormatLanguageStr(lan, key, _args));
    else if (!languageKey.empty())
        ApplyText(I18NMgr::S()->GetFormatLanguageStr(lan, languageKey));
}

void MyTMP::HandleEvent(int, const Engine::Args&)
{
    Translate(I18NMgr::S()->language());
}

void MyTMP::ApplyText(const std::string& str)
{
    Engine::Text::SetText(ApplyTransTxtPost(str, postType));
}

} // namespace Lumo
