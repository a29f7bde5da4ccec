/*
 * Holds the current language and the string tables, and turns keys into display text. Init picks
 * the language and loads the fallback table and the current one; other languages are loaded when a
 * lookup first asks for them. Lookups by text key are parsed to LanguageDefine and meet in one
 * GetFormatLanguageStr, which returns a visible "no_" text instead of failing. Languages that
 * could not be loaded are remembered in m_FailedLanguages, so they are not tried on every lookup.
 */
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/PlayerPrefs.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Resources/TextAsset.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/EventModule/EngineEventID.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"
#include "LumoFramework/Scripts/Framework/I18NModule/LocalizationString.h"
#include "LumoFramework/Scripts/Tools/AndroidNativeHelper.h"
#include "LumoFramework/Scripts/Tools/CultureInfo.h"
#include "LumoFramework/Scripts/Tools/IOHelper.h"
#include "LumoFramework/Scripts/Tools/JsonHelper.h"
#include "LumoFramework/Scripts/Tools/PathHelper.h"
#include "LumoFramework/Scripts/Tools/StringFormat.h"

#include <array>
#include <exception>
#include <fmt/format.h>

namespace Lumo
{

namespace
{

// Indexed by the numeric value of AllLanguage, so the order must match the enumeration: German is
// 13 and slot 13 holds "de". Slot 0 belongs to Unknown.
constexpr std::array<const char*, kLanguageCount + 1> kLanCodes = {"",   "en", "es", "id", "pt", "fr", "vi", "ms", "tr",
                                                                   "ru", "th", "pl", "uk", "de", "ro", "bg", "it"};

bool IsOneOfTheLanguages(AllLanguage lan)
{
    const int value = static_cast<int>(lan);
    return value >= 1 && value <= kLanguageCount;
}

} // namespace

// Stores and saves the choice only; loading the table and telling listeners is left to the caller,
// as ChangeLanguage does.
void I18NMgr::SetLanguage(AllLanguage value)
{
    m_Language = value;
    // Gives languages that failed earlier another attempt after a switch.
    m_FailedLanguages.clear();
    Engine::PlayerPrefs::SetString(m_LanSaveKey, EnumName(value));
}

void I18NMgr::Init()
{
    const std::string saved = Engine::PlayerPrefs::GetString(m_LanSaveKey, "");
    const std::optional<AllLanguage> parsed = ParseAllLanguage(saved);
    // The name "Unknown" also parses, so the range test is needed to reject it. Missing or
    // unusable settings lead to the device language, which SetLanguage then saves.
    if (parsed && IsOneOfTheLanguages(*parsed))
        m_Language = *parsed;
    else
        SetLanguage(GetAndroidLanguage());
    LoadLanguageConfig(m_FallBackLanguage);
    LoadLanguageConfig(m_Language);
    Log::i("[language]=" + EnumName(m_Language));
}

void I18NMgr::ChangeLanguage(AllLanguage lan)
{
    if (lan == m_Language)
        return;
    // The language must be set before the send, because listeners such as AutoTranslateText read
    // the current language while handling the event.
    SetLanguage(lan);
    LoadLanguageConfig(lan);
    EnumEventSystem::S()->Send(EngineEventID::OnLanguageChange);
    Log::i("change language:" + EnumName(lan));
}

std::string I18NMgr::GetCurrentLanguageStr(LanguageDefine key, const Engine::Args& args)
{
    return GetFormatLanguageStr(m_Language, key, args);
}

std::string I18NMgr::GetCurrentLanguageStr(std::string_view key, const Engine::Args& args)
{
    return GetFormatLanguageStr(m_Language, key, args);
}

std::string I18NMgr::GetFormatLanguageStr(AllLanguage lan, std::string_view key, const Engine::Args& args)
{
    if (std::optional<LanguageDefine> parsed = ParseLanguageDefine(key))
        return GetFormatLanguageStr(lan, *parsed, args);
    return "no_" + std::string(key);
}

std::string I18NMgr::GetFormatLanguageStr(AllLanguage lan, LanguageDefine key, const Engine::Args& args)
{
    try
    {
        const Table* table = FindTable(lan);
        // A language not loaded yet is loaded on demand. If that fails, the fallback language's
        // table is used.
        if (!table)
        {
            LoadLanguageConfig(lan);
            table = FindTable(lan);
        }
        if (!table)
            table = FindTable(m_FallBackLanguage);
        if (table)
        {
            // The fallback applies to whole tables, not to single keys: a key absent from a table
            // that did load ends in the "no_" text below. Without arguments the text is returned
            // unformatted, so braces in it stay as they are.
            if (auto it = table->find(key); it != table->end())
                return args.empty() ? it->second : StringFormat::Format(it->second, args);
        }
    }
    catch (const std::exception& e)
    {
        // A formatting error is logged and then falls through to the "no_" text, so the exception
        // does not reach the caller.
        Log::e("i18n error key=" + EnumName(key) + ":" + e.what());
    }
    Log::e("no language key:" + EnumName(key));
    return "no_" + EnumName(key);
}

// Does not trigger a load: the result is empty unless the language's table is already in memory
// and the key is a known one.
std::optional<std::string> I18NMgr::ForceGetFormatLanguageStr(AllLanguage lan, std::string_view key)
{
    if (!FindTable(lan) || !ParseLanguageDefine(key))
        return std::nullopt;
    return GetFormatLanguageStr(lan, key);
}

std::string I18NMgr::GetCurStr(std::string_view key, const Engine::Args& args)
{
    return S()->GetCurrentLanguageStr(key, args);
}

std::string I18NMgr::GetCurStr(LanguageDefine key, const Engine::Args& args)
{
    return S()->GetCurrentLanguageStr(key, args);
}

std::string I18NMgr::GetLanCode(AllLanguage lan)
{
    return IsOneOfTheLanguages(lan) ? kLanCodes[static_cast<size_t>(lan)] : "";
}

AllLanguage I18NMgr::GetLanguageByCode(std::string_view code)
{
    if (code.empty())
        return AllLanguage::Unknown;
    // Older Java locale code for Indonesian, which Android can still report in place of "id".
    if (code == "in")
        return AllLanguage::Indonesian;
    // Starts at 1 to leave out Unknown. The match is exact: "de" stops at 13 and gives German,
    // while "de-at" or "DE" gives Unknown.
    for (int i = 1; i <= kLanguageCount; ++i)
        if (code == kLanCodes[static_cast<size_t>(i)])
            return static_cast<AllLanguage>(i);
    return AllLanguage::Unknown;
}

std::string I18NMgr::GetLocalizationResourcesFilePath(AllLanguage lan, std::string_view fileName)
{
    const std::string path = fmt::format("Localization/{0}/{1}", EnumName(lan), fileName);
    return PathHelper::FileNameWithoutSuffix(path);
}

std::string I18NMgr::GetLocalizationPersistFilePath(AllLanguage lan, std::string_view fileName, bool create)
{
    const std::string folder =
        fmt::format("{0}/Localization/{1}", Engine::Application::persistentDataPath(), EnumName(lan));
    // The folder is created only on request, so merely asking for a path leaves the disk
    // untouched.
    if (create)
        IOHelper::CheckDir(folder, true);
    return folder + "/" + std::string(fileName);
}

AllLanguage I18NMgr::GetAndroidLanguage() const
{
    // Lowered first because GetLanguageByCode compares case-sensitively. An empty or unlisted code
    // ends in the fallback language.
    const std::string code = CultureInfo::ToLowerInvariant(AndroidNativeHelper::S()->GetLanguageFromResources());
    Log::i("[language]=android:" + code);
    if (!code.empty())
        if (AllLanguage lan = GetLanguageByCode(code); lan != AllLanguage::Unknown)
            return lan;
    return m_FallBackLanguage;
}

void I18NMgr::LoadLanguageConfig(AllLanguage lan)
{
    // Each language is read once. Skipping failed ones also keeps the missing-config error from
    // being logged again by every lookup.
    if (m_AllLanguageDic.contains(lan) || m_FailedLanguages.contains(lan))
        return;
    const std::string path = GetLocalizationResourcesFilePath(lan, m_StringsFileName);
    auto* asset = Engine::Resources::Load<Engine::TextAsset>(path);
    if (!asset)
    {
        Engine::Debug::LogError(fmt::format("no {0} config!!!", EnumName(lan)));
        m_FailedLanguages.insert(lan);
        return;
    }
    std::optional<std::vector<LocalizationString>> entries =
        JsonHelper::ToObject<std::vector<LocalizationString>>(asset->text());
    // Unparsable or empty data counts as a failure, so lookups go to the fallback table rather
    // than to an empty one.
    if (!entries || entries->empty())
    {
        m_FailedLanguages.insert(lan);
        return;
    }
    Table table;
    for (LocalizationString& entry : *entries)
    {
        // Entries whose key is not in LanguageDefine are dropped without a log line.
        std::optional<LanguageDefine> key = ParseLanguageDefine(entry.key);
        if (!key)
            continue;
        // emplace does not overwrite, so the first of two entries with the same key wins and the
        // second is only logged.
        if (!table.emplace(*key, std::move(entry.data)).second)
            Log::e("duplicate language key:" + entry.key + " in " + EnumName(lan));
    }
    m_AllLanguageDic[lan] = std::move(table);
}

// The pointer refers to the table stored in m_AllLanguageDic, so it is for immediate use; nullptr
// means the language is not loaded.
const I18NMgr::Table* I18NMgr::FindTable(AllLanguage lan) const
{
    auto it = m_AllLanguageDic.find(lan);
    return it == m_AllLanguageDic.end() ? nullptr : &it->second;
}

std::string GetCurrentLanguageStr(LanguageDefine key, const Engine::Args& args)
{
    return I18NMgr::S()->GetCurrentLanguageStr(key, args);
}

} // namespace Lumo
