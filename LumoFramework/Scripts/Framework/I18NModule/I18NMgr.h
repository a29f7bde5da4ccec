#pragma once
// Localisation: the current language, a fallback language (English) and one string table per language, loaded from
// the built-in resource "Localization/<LanguageName>/strings" (a JSON array of {"key", "data"}).
// Start: the language saved under "save_lan", else the device's language, else English. A change saves the
// language, loads its table and sends EngineEventID::OnLanguageChange on the global bus.
//
// Decisions:
// - The saved language counts only when it is exactly one of the sixteen language names; "Unknown", another
//   spelling or case, or anything else is replaced by the device language, which is saved.
// - A key missing from the current language's table gives "no_" + key and an error line; the fallback table is
//   used only when the current language has no table at all. A table that failed to load is not tried again
//   (nor logged again) until the language is set or changed.
// - A key that occurs twice in one table keeps its first text; the second is dropped with an error line naming
//   the key and the language.
// - Texts are formatted only when arguments are given (StringFormat: "{0}", alignment, format strings, "{{"); a
//   text that does not fit its arguments logs "i18n error key=<key>:" + the reason and then takes the missing-key
//   path.
// - Tables are read synchronously from the engine's built-in resources, not through the resource manager.
// Main thread only.
#include "Engine/Events/Args.h"
#include "LumoFramework/Scripts/Framework/I18NModule/AllLanguage.h"
#include "LumoFramework/Scripts/Framework/I18NModule/LanguageDefine.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Lumo
{

class I18NMgr : public TSingleton<I18NMgr>
{
public:
    static constexpr const char* m_StringsFileName = "strings.json";
    static constexpr const char* m_LanSaveKey = "save_lan";

    AllLanguage language() const { return m_Language; }
    // Stores the language and saves its name under "save_lan"; loads nothing and sends nothing.
    void SetLanguage(AllLanguage value);

    void Init();
    void ChangeLanguage(AllLanguage lan);

    std::string GetCurrentLanguageStr(LanguageDefine key, const Engine::Args& args = {});
    // `key` names a LanguageDefine value exactly; any other text gives "no_" + key without a log line.
    std::string GetCurrentLanguageStr(std::string_view key, const Engine::Args& args = {});
    std::string GetFormatLanguageStr(AllLanguage lan, LanguageDefine key, const Engine::Args& args = {});
    std::string GetFormatLanguageStr(AllLanguage lan, std::string_view key, const Engine::Args& args = {});
    // Nothing when the table of `lan` is not loaded (this never loads one) or `key` names no LanguageDefine value.
    std::optional<std::string> ForceGetFormatLanguageStr(AllLanguage lan, std::string_view key);

    static std::string GetCurStr(std::string_view key, const Engine::Args& args = {});
    static std::string GetCurStr(LanguageDefine key, const Engine::Args& args = {});

    // "en", "es", ...; "" for Unknown and values outside the sixteen languages.
    static std::string GetLanCode(AllLanguage lan);
    // The language of a lower-case two-letter code ("in" also gives Indonesian); Unknown for any other text.
    static AllLanguage GetLanguageByCode(std::string_view code);

    void SetFallBackLanguage(AllLanguage lan) { m_FallBackLanguage = lan; }
    // Drops the loaded table of `lan`; the next lookup in that language loads it again.
    void ResetConfig(AllLanguage lan)
    {
        m_AllLanguageDic.erase(lan);
        m_FailedLanguages.erase(lan);
    }

    // "Localization/<name>/<fileName without its suffix>".
    static std::string GetLocalizationResourcesFilePath(AllLanguage lan, std::string_view fileName);
    // "<data folder>/Localization/<name>/<fileName>"; the folder is created when `create` is set.
    static std::string GetLocalizationPersistFilePath(AllLanguage lan, std::string_view fileName, bool create = true);

    bool IsLoaded(AllLanguage lan) const { return m_AllLanguageDic.contains(lan); }

private:
    using Table = std::unordered_map<LanguageDefine, std::string>;

    AllLanguage GetAndroidLanguage() const;
    void LoadLanguageConfig(AllLanguage lan);
    const Table* FindTable(AllLanguage lan) const;

    AllLanguage m_FallBackLanguage = AllLanguage::English;
    AllLanguage m_Language = AllLanguage::English;
    std::map<AllLanguage, Table> m_AllLanguageDic;
    std::set<AllLanguage> m_FailedLanguages;
};

// The extension form of I18NMgr::S()->GetCurrentLanguageStr.
std::string GetCurrentLanguageStr(LanguageDefine key, const Engine::Args& args = {});

} // namespace Lumo
