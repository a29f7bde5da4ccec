/*
 * Lets the player switch language from a list of items that report their taps to this panel.
 * Opening marks the current language and subscribes to the items; a tap then flows through the
 * language manager back to every item's mark. The origin received on opening is kept only to be
 * logged and handed back to the settings dialog.
 */
#include "GameScripts/UIModule/UIPanels/Dialog/LanguagePanel/LanguagePanel.h"

#include "GameScripts/Helper/EventHelper.h"
#include "GameScripts/Helper/PanelHelper.h"
#include "GameScripts/UIModule/UIPanels/Dialog/SettingsPanel/SettingsPanel.h"
#include "GameScripts/UIModule/UIPanels/UIBind.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"
#include "Notification/Scripts/NotificationMgr.h"

namespace MainGame
{

void LanguagePanel::AutoUIInit()
{
    BaseDialogPanel::AutoUIInit();
    Close = BindChild<MyButton>(*this, "Content/+Close");
}

void LanguagePanel::OnPanelOpen(const Engine::Args& args)
{
    BaseDialogPanel::OnPanelOpen(args);
    const Lumo::AllLanguage current = Lumo::I18NMgr::S()->language();
    for (const Engine::Ref<LanguageItem>& item : items)
    {
        if (!item)
            continue;
        item->Init(current);
        item->OnLanguageItemClick += Engine::Action<Lumo::AllLanguage>::Bind(this, &LanguagePanel::OnLanguageItemClick);
    }
    if (Close)
        Close->AddListener([this] { OnCloseClick(); });
    _from = args.Get<int>(0, 0);
    EventHelper::LogEvent("Setting_Language_Show", "from", SettingsPanel::FromName(_from));
}

void LanguagePanel::OnLanguageItemClick(Lumo::AllLanguage lan)
{
    Lumo::I18NMgr* i18n = Lumo::I18NMgr::S();
    // Tapping the current language does nothing, which spares a needless reload. A choice is not a
    // commit, so the player can switch several times before closing.
    if (lan == i18n->language())
        return;
    i18n->ChangeLanguage(lan);
    for (const Engine::Ref<LanguageItem>& item : items)
        if (item)
            item->UpdateSelect(lan);
    // Comes after ChangeLanguage, so the new language is already set when the notifications are
    // updated.
    Kelvo::Notification::NotificationMgr::S()->UpdateLanguage();
}

void LanguagePanel::OnCloseClick()
{
    if (!TryCommit())
        return;
    // Committing first means a double tap cannot open the settings dialog twice.
    PanelHelper::OpenSettings(_from, 0);
    CloseSelfPanel();
}

} // namespace MainGame
