/*
 * Checks how the language manager picks a language at start, loads and stores text tables, and
 * looks up texts. A test prepares the device, the saved name and, where needed, a fixture package,
 * and then calls Init, which reads them; later changes go through ChangeLanguage or SetLanguage.
 * Lookups take a key by name or enum and format the text when arguments are given. If a language
 * has no usable table, English takes its place, while a key absent from a loaded table yields its
 * name with a "no_" prefix.
 */
#include "Engine/Core/Debug.h"
#include "Engine/Core/PlayerPrefs.h"
#include "I18NTest.h"
#include "LumoFramework/Scripts/Framework/EventModule/EngineEventID.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"

#include <filesystem>
#include <vector>

using Lumo::AllLanguage;
using Lumo::EngineEventID;
using Lumo::EnumEventSystem;
using Lumo::I18NMgr;
using Lumo::LanguageDefine;

namespace
{

class I18NMgrTest : public I18NTest
{
protected:
    static I18NMgr& Mgr() { return *I18NMgr::S(); }
    static std::string Saved() { return Engine::PlayerPrefs::GetString("save_lan", "<none>"); }

    // Init on a device of `language` with `saved` under "save_lan" (nothing saved when empty).
    void Start(const std::string& language, const std::string& saved = "")
    {
        SetDevice(language);
        if (!saved.empty())
            Engine::PlayerPrefs::SetString("save_lan", saved);
        Mgr().Init();
    }
};

struct StartCase
{
    const char* device;
    const char* saved;
    AllLanguage expected;
};

TEST_F(I18NMgrTest, StartLanguageComesFromTheSavedNameElseTheDevice)
{
    // A saved name counts only if it matches a language exactly: "spanish", "Klingon" and the
    // number "13" fall back to the device, and so does "Unknown", although the enum has that
    // value. "in" and "id" both stand for Indonesian, and "ja" has no language here, so English is
    // used.
    const std::vector<StartCase> cases = {
        {"in", "", AllLanguage::Indonesian},     {"id", "", AllLanguage::Indonesian},
        {"ja", "", AllLanguage::English},        {"ms", "", AllLanguage::Malaysia},
        {"ru", "Spanish", AllLanguage::Spanish}, {"ru", "spanish", AllLanguage::Russian},
        {"ru", "Unknown", AllLanguage::Russian}, {"th", "Klingon", AllLanguage::Thai},
        {"de", "13", AllLanguage::German},
    };
    for (const StartCase& c : cases)
    {
        // The rows share a process, so each starts from a reset world. Without it the Indonesian
        // saved by the first rows would still be there for "ja", which expects English.
        Engine::World::Reset();
        Start(c.device, c.saved);
        EXPECT_EQ(Mgr().language(), c.expected) << c.device << " " << c.saved;
        // Init writes the language it settled on back to the preferences, so a rejected name is
        // replaced.
        EXPECT_EQ(Saved(), Lumo::EnumName(c.expected)) << c.device << " " << c.saved;
        EXPECT_TRUE(Mgr().IsLoaded(AllLanguage::English));
        EXPECT_TRUE(Mgr().IsLoaded(c.expected));
    }
}

TEST_F(I18NMgrTest, UnsupportedDeviceLanguageLogsItsCodeThenEnglish)
{
    Engine::Debug::Capture capture;
    Start("ja");
    std::vector<Engine::LogLine> lines = capture.lines(Engine::LogType::Log);
    // The device code is logged before the fallback, so the log still shows what the device
    // reported.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].message, "[language]=android:ja");
    EXPECT_EQ(lines[1].message, "[language]=English");
}

TEST_F(I18NMgrTest, WithoutActivityTheDeviceLanguageIsEnglish)
{
    Sdk::AndroidDeviceConfig device = Device("fr");
    device.hasActivity = false;
    Sdk::RegisterAndroidClasses(device);
    Engine::Debug::Capture capture;
    Mgr().Init();
    EXPECT_EQ(Mgr().language(), AllLanguage::English);
    // With no activity the code after "android:" is missing, and the manager goes on to English.
    EXPECT_TRUE(capture.Contains("[language]=android:"));
}

TEST_F(I18NMgrTest, ChangeLanguageSavesLoadsAndAnnouncesOnce)
{
    Start("en");
    std::vector<AllLanguage> seen;
    std::vector<std::string> texts;
    EnumEventSystem::S()->Register(EngineEventID::OnLanguageChange,
                                   Lumo::OnEvent(
                                       [&](int, const Engine::Args&)
                                       {
                                           // Reading the language and a text inside the handler
                                           // shows that both the new value and its table are ready
                                           // before the event goes out.
                                           seen.push_back(Mgr().language());
                                           texts.push_back(Mgr().GetCurrentLanguageStr(LanguageDefine::Setting_Title));
                                       }));
    Engine::Debug::Capture capture;

    // Changing to the language already in use does nothing: no event and no log line.
    Mgr().ChangeLanguage(AllLanguage::English);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(capture.lines().empty());

    Mgr().ChangeLanguage(AllLanguage::Russian);
    EXPECT_EQ(seen, std::vector<AllLanguage>{AllLanguage::Russian});
    EXPECT_EQ(texts, std::vector<std::string>{"Настройки"});
    EXPECT_EQ(Saved(), "Russian");
    EXPECT_TRUE(capture.Contains(Engine::LogType::Log, "change language:Russian"));
}

TEST_F(I18NMgrTest, LanguagePropertySavesWithoutLoadingOrAnnouncing)
{
    int sent = 0;
    EnumEventSystem::S()->Register(EngineEventID::OnLanguageChange,
                                   Lumo::OnEvent([&](int, const Engine::Args&) { ++sent; }));
    // SetLanguage is the quiet way: it stores and saves the value but leaves loading to a later
    // lookup and sends no event.
    Mgr().SetLanguage(AllLanguage::German);
    EXPECT_EQ(Saved(), "German");
    EXPECT_FALSE(Mgr().IsLoaded(AllLanguage::German));
    EXPECT_EQ(sent, 0);
}

TEST_F(I18NMgrTest, LookupsFormatOnlyWithArguments)
{
    // The package has to be in place before Start, because Init already loads the English table
    // from it.
    UseFixturePackage();
    Start("en");
    EXPECT_EQ(Mgr().GetCurrentLanguageStr("Gamepage_Level", Engine::Args(7)), "Level 7");
    // Without arguments the text is returned as stored, placeholder included.
    EXPECT_EQ(Mgr().GetCurrentLanguageStr("Gamepage_Level"), "Level {0}");
    EXPECT_EQ(I18NMgr::GetCurStr(LanguageDefine::Setting_Title), "Settings");
    EXPECT_EQ(Lumo::GetCurrentLanguageStr(LanguageDefine::Setting_Music), "Music");
    // Asks for Spanish while English stays current; the table is chosen by the argument.
    EXPECT_EQ(Mgr().GetFormatLanguageStr(AllLanguage::Spanish, LanguageDefine::Gamepage_Level, Engine::Args(3)),
              "Nivel 3");
}

TEST_F(I18NMgrTest, MissingKeysAndBadNames)
{
    UseFixturePackage();
    Start("es");
    Engine::Debug::Capture capture;

    // Spanish has a table without this key: no per-key fallback to English.
    EXPECT_EQ(Mgr().GetCurrentLanguageStr(LanguageDefine::Setting_Music), "no_Setting_Music");
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "no language key:Setting_Music"));

    // Clears the error from the lookup above, so the next check sees only what unknown names
    // cause. These return the placeholder text without a log line, and the match is
    // case-sensitive.
    capture.Clear();
    EXPECT_EQ(Mgr().GetCurrentLanguageStr("Not_A_Key"), "no_Not_A_Key");
    EXPECT_EQ(Mgr().GetCurrentLanguageStr("setting_title"), "no_setting_title");
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(I18NMgrTest, FormatFailureLogsTwiceAndGivesTheMissingText)
{
    UseFixturePackage();
    Start("en");
    Engine::Debug::Capture capture;
    // A text that cannot be formatted is treated like a missing one: the format error is logged
    // first, then the missing key, and the caller gets the "no_" text.
    EXPECT_EQ(Mgr().GetCurrentLanguageStr(LanguageDefine::Review_Good, Engine::Args(1)), "no_Review_Good");
    std::vector<Engine::LogLine> errors = capture.lines(Engine::LogType::Error);
    ASSERT_EQ(errors.size(), 2u);
    // rfind from position 0 that returns 0 means the message starts with this prefix.
    EXPECT_EQ(errors[0].message.rfind("i18n error key=Review_Good:", 0), 0u) << errors[0].message;
    EXPECT_EQ(errors[1].message, "no language key:Review_Good");
}

TEST_F(I18NMgrTest, LanguageWithoutTableFallsBackToEnglishAndIsRetriedOnlyAfterALanguageChange)
{
    UseFixturePackage();
    Start("en", "Turkish");
    EXPECT_EQ(Mgr().language(), AllLanguage::Turkish);
    EXPECT_FALSE(Mgr().IsLoaded(AllLanguage::Turkish));

    Engine::Debug::Capture capture;
    EXPECT_EQ(Mgr().GetCurrentLanguageStr(LanguageDefine::Setting_Title), "Settings");
    EXPECT_EQ(Mgr().GetCurrentLanguageStr(LanguageDefine::Setting_Title), "Settings");
    EXPECT_TRUE(capture.lines(Engine::LogType::Error).empty()); // the failure at start-up is remembered

    // Turkish is current, and changing to the current language has no effect, so the test must
    // leave it and come back to cause a new load. That load fails once, and the lookup after it
    // adds no second error.
    Mgr().ChangeLanguage(AllLanguage::English);
    Mgr().ChangeLanguage(AllLanguage::Turkish);
    std::vector<Engine::LogLine> errors = capture.lines(Engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "no Turkish config!!!");
    EXPECT_EQ(Mgr().GetCurrentLanguageStr(LanguageDefine::Setting_Title), "Settings");
    EXPECT_EQ(capture.lines(Engine::LogType::Error).size(), 1u);
}

TEST_F(I18NMgrTest, MalformedAndEmptyTablesAreNotStored)
{
    UseFixturePackage();
    Start("en");
    Engine::Debug::Capture capture;
    // The Russian table cannot be parsed and the Thai one is empty. Neither is stored, so both
    // lookups answer from English.
    EXPECT_EQ(Mgr().GetFormatLanguageStr(AllLanguage::Russian, LanguageDefine::Setting_Title), "Settings");
    EXPECT_FALSE(Mgr().IsLoaded(AllLanguage::Russian));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "json to obj error"));

    EXPECT_EQ(Mgr().GetFormatLanguageStr(AllLanguage::Thai, LanguageDefine::Setting_Title), "Settings");
    EXPECT_FALSE(Mgr().IsLoaded(AllLanguage::Thai));
}

TEST_F(I18NMgrTest, DuplicateKeyKeepsTheFirstTextAndUnknownKeysAreSkipped)
{
    UseFixturePackage();
    // The capture is opened before Start because the duplicate is found while Init loads the
    // table.
    Engine::Debug::Capture capture;
    Start("en");
    EXPECT_EQ(Mgr().GetCurrentLanguageStr(LanguageDefine::Setting_Sound), "Sound");
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "duplicate language key:Setting_Sound in English"));
    // The duplicate is the one error, so keys in the table that the enum does not know are passed
    // over without logging one.
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 1);
}

TEST_F(I18NMgrTest, UnknownLanguageSetDirectlyUsesTheLoadedEnglishTable)
{
    UseFixturePackage();
    Start("en");
    // SetLanguage accepts Unknown without a check. The lookup then finds no table for it, logs
    // that and uses the English one loaded at start.
    Mgr().SetLanguage(AllLanguage::Unknown);
    Engine::Debug::Capture capture;
    EXPECT_EQ(Mgr().GetCurrentLanguageStr(LanguageDefine::Setting_Title), "Settings");
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "no Unknown config!!!"));
}

TEST_F(I18NMgrTest, ForceLookupNeverLoads)
{
    Start("en");
    // The forced lookup returns nullopt both for a table that is not loaded and for a key that is
    // missing, with no English fallback and no "no_" text.
    EXPECT_EQ(Mgr().ForceGetFormatLanguageStr(AllLanguage::German, "Setting_Title"), std::nullopt);
    EXPECT_FALSE(Mgr().IsLoaded(AllLanguage::German));
    EXPECT_EQ(Mgr().ForceGetFormatLanguageStr(AllLanguage::English, "Setting_Title"), "Settings");
    EXPECT_EQ(Mgr().ForceGetFormatLanguageStr(AllLanguage::English, "Nope"), std::nullopt);

    // ResetConfig drops the stored table, and the next ordinary lookup loads it again.
    Mgr().ResetConfig(AllLanguage::English);
    EXPECT_FALSE(Mgr().IsLoaded(AllLanguage::English));
    EXPECT_EQ(Mgr().GetFormatLanguageStr(AllLanguage::English, "Setting_Title"), "Settings");
    EXPECT_TRUE(Mgr().IsLoaded(AllLanguage::English));
}

TEST_F(I18NMgrTest, CodesAndPaths)
{
    EXPECT_EQ(I18NMgr::GetLanCode(AllLanguage::Unknown), "");
    // A value with no matching language is accepted and gives an empty code, the same as Unknown.
    EXPECT_EQ(I18NMgr::GetLanCode(static_cast<AllLanguage>(17)), "");
    EXPECT_EQ(I18NMgr::GetLanCode(AllLanguage::Malaysia), "ms");
    EXPECT_EQ(I18NMgr::GetLanCode(AllLanguage::Italian), "it");
    EXPECT_EQ(I18NMgr::GetLanguageByCode("in"), AllLanguage::Indonesian);
    EXPECT_EQ(I18NMgr::GetLanguageByCode("uk"), AllLanguage::Ukrainian);
    // Codes are matched in lower case only, so an upper-case code gives Unknown.
    EXPECT_EQ(I18NMgr::GetLanguageByCode("EN"), AllLanguage::Unknown);
    EXPECT_EQ(I18NMgr::GetLanguageByCode(""), AllLanguage::Unknown);

    // The resources path loses the file extension, while the path in the data folder keeps it.
    EXPECT_EQ(I18NMgr::GetLocalizationResourcesFilePath(AllLanguage::English, "strings.json"),
              "Localization/English/strings");
    const std::string persist = I18NMgr::GetLocalizationPersistFilePath(AllLanguage::Thai, "strings.json");
    EXPECT_EQ(persist, m_DataDir.string() + "/Localization/Thai/strings.json");
    // Asking for the path is enough to have the language's folder present, so a caller can write
    // the file straight away.
    EXPECT_TRUE(std::filesystem::is_directory(m_DataDir / "Localization" / "Thai"));
}

} // namespace
