// The shipped string tables: every language loads, has a text for every key, and each text takes the same
// arguments as the English one.
#include "Engine/Core/Debug.h"
#include "I18NTest.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"
#include "LumoFramework/Scripts/Tools/StringFormat.h"

using Lumo::AllLanguage;
using Lumo::I18NMgr;
using Lumo::LanguageDefine;

namespace
{

// Adds nothing to the base fixture, whose setup selects the built game package. The tests
// therefore read the shipped tables, not the small fixture ones.
class StringTablesTest : public I18NTest
{
};

// Walks every pair of language and key from 1 upwards, so the value 0 of both enums is left out.
// The language bound is inclusive and the key bound is not: kLanguageCount is itself a language
// value, kLanguageDefineCount lies one past the last key.
TEST_F(StringTablesTest, EveryLanguageHasEveryKeyWithTheEnglishPlaceholders)
{
    I18NMgr& mgr = *I18NMgr::S();
    Engine::Debug::Capture capture;
    for (int lan = 1; lan <= Lumo::kLanguageCount; ++lan)
    {
        const auto language = static_cast<AllLanguage>(lan);
        const std::string name = Lumo::EnumName(language);
        for (int k = 1; k < Lumo::kLanguageDefineCount; ++k)
        {
            const auto key = static_cast<LanguageDefine>(k);
            const std::string text = mgr.GetFormatLanguageStr(language, key);
            const std::string english = mgr.GetFormatLanguageStr(AllLanguage::English, key);
            EXPECT_FALSE(text.empty()) << name << " " << Lumo::EnumName(key);
            // Compares the highest placeholder index plus one, so a translation may reorder or
            // repeat its placeholders but may not ask for more or fewer arguments.
            EXPECT_EQ(Lumo::StringFormat::RequiredArgumentCount(text),
                      Lumo::StringFormat::RequiredArgumentCount(english))
                << name << " " << Lumo::EnumName(key) << ": " << text;
        }
        EXPECT_TRUE(mgr.IsLoaded(language)) << name;
    }
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 0);
}

// Covers zero, one and two arguments. The two-argument case is Russian, which also checks that
// text outside ASCII survives formatting.
TEST_F(StringTablesTest, LevelTextsTakeTheirNumbers)
{
    I18NMgr& mgr = *I18NMgr::S();
    EXPECT_EQ(mgr.GetFormatLanguageStr(AllLanguage::English, LanguageDefine::Gamepage_Level), "Level");
    EXPECT_EQ(mgr.GetFormatLanguageStr(AllLanguage::English, LanguageDefine::Ending_Suc_Next, Engine::Args(13)),
              "Level 13");
    EXPECT_EQ(mgr.GetFormatLanguageStr(AllLanguage::Russian, LanguageDefine::Switch_Bg_Level, Engine::Args(11, 20)),
              "Уровни 11-20");
}

} // namespace
