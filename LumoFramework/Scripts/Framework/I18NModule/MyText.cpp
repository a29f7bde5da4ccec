/*
 * Shows the text of one key and looks it up again on enable, on start, on a language event and
 * when SetKeyValue is called. All these paths end in Translate, which reads the stored key and
 * arguments, so they must be set before it runs.
 */
#include "LumoFramework/Scripts/Framework/I18NModule/MyText.h"

#include "LumoFramework/Scripts/Framework/EventModule/EngineEventID.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"
#include "LumoFramework/Scripts/Framework/I18NModule/TransTxtPost.h"

namespace Lumo
{

void MyText::SetKeyValue(LanguageDefine newKey, const Engine::Args& value)
{
    _args = value;
    key = newKey;
    Translate(I18NMgr::S()->language());
}

void MyText::ReTranslation()
{
    // Without this the lookup would answer from the table already loaded for that language.
    I18NMgr::S()->ResetConfig(language);
    Translate(language);
}

void MyText::OnEnable()
{
    Engine::Text::OnEnable();
    if (isOnlyText)
        return;
    EnumEventSystem::S()->Register(EngineEventID::OnLanguageChange, OnEvent::Bind(this, &MyText::HandleEvent));
    Translate(I18NMgr::S()->language());
}

void MyText::Start()
{
    Engine::Text::Start();
    Translate(I18NMgr::S()->language());
}

void MyText::OnDisable()
{
    Engine::Text::OnDisable();
    // Mirrors the test in OnEnable and binds the same object and method that were registered
    // there.
    if (!isOnlyText)
        EnumEventSystem::S()->UnRegister(EngineEventID::OnLanguageChange, OnEvent::Bind(this, &MyText::HandleEvent));
}

void MyText::Translate(AllLanguage lan)
{
    // With no key set the text is left as it is, not cleared.
    if (key == LanguageDefine::None || isOnlyText)
        return;
    SetText(ApplyTransTxtPost(I18NMgr::S()->GetFormatLanguageStr(lan, key, _args), postType));
}

void MyText::HandleEvent(int, const Engine::Args&)
{
    Translate(I18NMgr::S()->language());
}

} // namespace Lumo
