/*
 * Writes translated strings into a Text component. SetKeyValue, ReTranslation, the enable
 * callbacks and the language event all end in Translate, which asks I18NMgr for the string and
 * then applies the case step. OnEnable and OnDisable must stay paired, because the bus holds the
 * listener between them.
 */
#include "LumoFramework/Scripts/Framework/I18NModule/AutoTranslateText.h"

#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Framework/EventModule/EngineEventID.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"
#include "LumoFramework/Scripts/Framework/I18NModule/TransTxtPost.h"

namespace Lumo
{

void AutoTranslateText::SetKeyValue(LanguageDefine newKey, const Engine::Args& value)
{
    m_Value = value;
    key = newKey;
    Translate(I18NMgr::S()->language());
}

void AutoTranslateText::ReTranslation()
{
    // Works with the component's own language field, not the manager's current language.
    I18NMgr::S()->ResetConfig(language);
    Translate(language);
}

void AutoTranslateText::Awake()
{
    text = GetComponent<Engine::Text>();
    Translate(I18NMgr::S()->language());
}

void AutoTranslateText::OnEnable()
{
    EnumEventSystem::S()->Register(EngineEventID::OnLanguageChange,
                                   OnEvent::Bind(this, &AutoTranslateText::HandleEvent));
    // Language changes sent while the component was disabled did not reach it, so the text is
    // brought up to date here.
    Translate(I18NMgr::S()->language());
}

void AutoTranslateText::OnDisable()
{
    EnumEventSystem::S()->UnRegister(EngineEventID::OnLanguageChange,
                                     OnEvent::Bind(this, &AutoTranslateText::HandleEvent));
}

void AutoTranslateText::Translate(AllLanguage lan)
{
    // SetKeyValue may be called before Awake has filled the reference.
    if (!text)
        text = GetComponent<Engine::Text>();
    if (!text)
    {
        Engine::Debug::LogError("Not Find Text Component On:" + gameObject()->name());
        return;
    }
    if (key == LanguageDefine::None)
    {
        text->SetText("");
        return;
    }
    text->SetText(ApplyTransTxtPost(I18NMgr::S()->GetFormatLanguageStr(lan, key, m_Value), postType));
}

void AutoTranslateText::HandleEvent(int, const Engine::Args&)
{
    Translate(I18NMgr::S()->language());
}

} // namespace Lumo
