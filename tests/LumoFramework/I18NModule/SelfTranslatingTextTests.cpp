/*
 * Drives the text components that translate themselves through their whole life: waking, language
 * changes, disabling, destruction and loading from a template. A test builds an inactive object,
 * sets the key fields, then activates it, since the first translation happens on waking. After
 * that a language change through the shared I18NMgr must reach the enabled components by itself,
 * and the tests read the text back to see it. The expected strings belong to the fixture package,
 * with English as the starting language.
 */
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Reflection/EngineComponents.h"
#include "Engine/Reflection/GameObjectTemplate.h"
#include "I18NTest.h"
#include "LumoFramework/Scripts/Framework/I18NModule/AutoTranslateText.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NComponents.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"
#include "LumoFramework/Scripts/Framework/I18NModule/MyTMP.h"
#include "LumoFramework/Scripts/Framework/I18NModule/MyText.h"
#include "LumoFramework/Scripts/Tools/CultureInfo.h"

using Lumo::AllLanguage;
using Lumo::AutoTranslateText;
using Lumo::I18NMgr;
using Lumo::LanguageDefine;
using Lumo::MyText;
using Lumo::MyTMP;

namespace
{

class SelfTranslatingTextTest : public I18NTest
{
protected:
    // Order matters here: the base setup resets the world and selects the game package, so the
    // fixture package has to be chosen after it and before Init starts the manager. Without that
    // switch the tests would read the shipped strings.
    void SetUp() override
    {
        I18NTest::SetUp();
        UseFixturePackage();
        Engine::RegisterEngineComponents();
        Lumo::RegisterI18NComponents();
        I18NMgr::S()->Init();
    }

    // A translating MyTMP on an inactive object, so its fields are set before it wakes.
    static MyTMP* NewTMP(LanguageDefine key, bool onlyText = false)
    {
        Engine::GameObject* go = Engine::GameObject::Create("tmp", nullptr, true);
        go->SetActive(false);
        MyTMP* tmp = go->AddComponent<MyTMP>();
        tmp->key = key;
        tmp->isOnlyText = onlyText;
        // Acts as a marker: a test that still reads "as written" knows that no translation has
        // touched the text.
        tmp->SetText("as written");
        return tmp;
    }

    static void Change(AllLanguage lan) { I18NMgr::S()->ChangeLanguage(lan); }
};

// Activation alone gives the English text, and the change to Spanish shows before any frame has
// run. The extra frame then proves that nothing later in the loop puts an older text back.
TEST_F(SelfTranslatingTextTest, TranslatesWhenEnabledAndAfterEveryLanguageChange)
{
    MyTMP* tmp = NewTMP(LanguageDefine::Setting_Title);
    tmp->gameObject()->SetActive(true);
    EXPECT_EQ(tmp->text(), "Settings");

    Change(AllLanguage::Spanish);
    EXPECT_EQ(tmp->text(), "Ajustes");
    Frame();
    EXPECT_EQ(tmp->text(), "Ajustes");
}

// The key is valid on purpose, so that only isOnlyText can hold the translation back. It has to
// win on waking, over an explicit SetKeyValue and over a language change.
TEST_F(SelfTranslatingTextTest, PlainTextNeverTranslatesNorListens)
{
    MyTMP* tmp = NewTMP(LanguageDefine::Setting_Title, true);
    tmp->gameObject()->SetActive(true);
    Frame();
    tmp->SetKeyValue(LanguageDefine::Setting_Music, {});
    Change(AllLanguage::Spanish);
    EXPECT_EQ(tmp->text(), "as written");
}

// With the enum key at None, the string in languageKey decides. A name that matches a key gives
// its text, an unknown name gives "no_" plus that name, and an empty name leaves the written text
// alone.
TEST_F(SelfTranslatingTextTest, KeyByNameAndNoKeyAtAll)
{
    MyTMP* byName = NewTMP(LanguageDefine::None);
    byName->languageKey = "Setting_Title";
    MyTMP* unknown = NewTMP(LanguageDefine::None);
    unknown->languageKey = "Nothing_Here";
    MyTMP* none = NewTMP(LanguageDefine::None);
    for (MyTMP* tmp : {byName, unknown, none})
        tmp->gameObject()->SetActive(true);
    // Lets a frame pass before the checks, so the untouched text of the third object is also
    // tested against work done during a frame.
    Frame();
    EXPECT_EQ(byName->text(), "Settings");
    EXPECT_EQ(unknown->text(), "no_Nothing_Here");
    EXPECT_EQ(none->text(), "as written");
}

// The arguments are kept with the key: the 7 is passed once, and the Spanish text is formatted
// with it again after the change, from "Level 7" to "Nivel 7".
TEST_F(SelfTranslatingTextTest, ArgumentsAndMissingKeys)
{
    MyTMP* tmp = NewTMP(LanguageDefine::None);
    tmp->gameObject()->SetActive(true);
    tmp->SetKeyValue(LanguageDefine::Gamepage_Level, Engine::Args(7));
    EXPECT_EQ(tmp->text(), "Level 7");
    Change(AllLanguage::Spanish);
    EXPECT_EQ(tmp->text(), "Nivel 7");

    // The fixture has no text for this key in the current language, so the result is "no_" plus
    // the key's enum name.
    tmp->SetKeyValue(LanguageDefine::Setting_Music, {});
    EXPECT_EQ(tmp->text(), "no_Setting_Music");
}

// A disabled component ignores the language change and keeps the old text. Enabling it translates
// again with the language of that moment, so a change missed in between is not lost.
TEST_F(SelfTranslatingTextTest, DisabledTextCatchesUpWhenEnabledAgain)
{
    MyTMP* tmp = NewTMP(LanguageDefine::Setting_Title);
    tmp->gameObject()->SetActive(true);
    tmp->SetEnabled(false);
    Change(AllLanguage::Spanish);
    EXPECT_EQ(tmp->text(), "Settings");
    tmp->SetEnabled(true);
    EXPECT_EQ(tmp->text(), "Ajustes");
}

// One case mode with the culture it runs under and the text it must produce.
struct PostCase
{
    MyTMP::TransTxtPostType type;
    const char* culture;
    const char* expected;
};

// The fixture text is in mixed case, so each mode leaves a distinct result. Capital1st also lowers
// the rest, giving "Not bad at all", while Capital1stAny raises the first letter of each word.
TEST_F(SelfTranslatingTextTest, CaseModesUseTheDeviceCulture)
{
    const std::vector<PostCase> cases = {
        {MyTMP::TransTxtPostType::None, "en-US", "nOT bAD at ALL"},
        {MyTMP::TransTxtPostType::ToUpper, "en-US", "NOT BAD AT ALL"},
        {MyTMP::TransTxtPostType::ToLower, "en-US", "not bad at all"},
        {MyTMP::TransTxtPostType::Capital1st, "en-US", "Not bad at all"},
        {MyTMP::TransTxtPostType::Capital1stAny, "en-US", "Not Bad At All"},
    };
    for (const PostCase& c : cases)
    {
        // Culture and mode are both set before the object is activated, because the case change is
        // part of the translation done on waking.
        Lumo::CultureInfo::SetCurrentCulture(c.culture);
        MyTMP* tmp = NewTMP(LanguageDefine::Review_NotBad);
        tmp->postType = c.type;
        tmp->gameObject()->SetActive(true);
        EXPECT_EQ(tmp->text(), c.expected) << static_cast<int>(c.type);
    }

    // The game language is still English here, so it is the device culture that picks the letter
    // rules: under tr-TR a dotted i becomes İ, not I.
    Lumo::CultureInfo::SetCurrentCulture("tr-TR");
    MyTMP* turkish = NewTMP(LanguageDefine::Review_Awesome);
    turkish->postType = MyTMP::TransTxtPostType::ToUpper;
    turkish->gameObject()->SetActive(true);
    EXPECT_EQ(turkish->text(), "İSTANBUL");
}

// MyText shows the translation itself, whereas AutoTranslateText writes into the Text component
// beside it. That is why the last checks read plain rather than autoText. Both objects stay
// inactive until their keys and arguments are set.
TEST_F(SelfTranslatingTextTest, MyTextAndAutoTranslateTextFollowTheLanguage)
{
    Engine::GameObject* go = Engine::GameObject::Create("texts", nullptr, true);
    go->SetActive(false);
    MyText* myText = go->AddComponent<MyText>();
    myText->key = LanguageDefine::Setting_Title;
    myText->isOnlyText = false;
    Engine::GameObject* other = Engine::GameObject::Create("auto", nullptr, true);
    other->SetActive(false);
    Engine::Text* plain = other->AddComponent<Engine::Text>();
    AutoTranslateText* autoText = other->AddComponent<AutoTranslateText>();
    autoText->key = LanguageDefine::Gamepage_Level;
    autoText->m_Value = Engine::Args(3);
    go->SetActive(true);
    other->SetActive(true);
    EXPECT_EQ(myText->text(), "Settings");
    EXPECT_EQ(plain->text(), "Level 3");

    Change(AllLanguage::Spanish);
    EXPECT_EQ(myText->text(), "Ajustes");
    EXPECT_EQ(plain->text(), "Nivel 3");

    // Setting the key to None empties the target text at once, unlike a MyTMP that wakes without a
    // key and keeps what was written.
    autoText->SetKeyValue(LanguageDefine::None, {});
    EXPECT_EQ(plain->text(), "");
}

// This object is left active, so the component wakes inside AddComponent. The capture has to exist
// before that call to catch the error.
TEST_F(SelfTranslatingTextTest, AutoTranslateTextWithoutTextComponentLogs)
{
    Engine::GameObject* go = Engine::GameObject::Create("lonely", nullptr, true);
    Engine::Debug::Capture capture;
    go->AddComponent<AutoTranslateText>();
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Not Find Text Component On:lonely"));
}

// The destroyed text woke first and so had its chance to listen before the other one. The language
// change must pass over it and still reach the text that is left.
TEST_F(SelfTranslatingTextTest, DestroyedTextsStopListening)
{
    MyTMP* tmp = NewTMP(LanguageDefine::Setting_Title);
    tmp->gameObject()->SetActive(true);
    MyTMP* kept = NewTMP(LanguageDefine::Setting_Title);
    kept->gameObject()->SetActive(true);
    Engine::Object::DestroyImmediate(tmp->gameObject());
    Change(AllLanguage::Spanish);
    EXPECT_EQ(kept->text(), "Ajustes");
}

// Enum fields in a template are given by name: "Setting_Title" and "ToUpper" have to arrive as the
// key and the case mode, which together turn "Settings" into "SETTINGS".
TEST_F(SelfTranslatingTextTest, TemplateFieldsByName)
{
    const char* json = R"({"name": "Label", "rect": {},
        "components": [{"type": "MyTMP", "key": "Setting_Title", "isOnlyText": false, "postType": "ToUpper"}]})";
    Engine::Debug::Capture capture;
    // The template refers to no assets, so the lookup callback may answer null.
    auto tmpl = Engine::GameObjectTemplate::Parse(json, "Label", "Label.template.json",
                                                  [](const std::string&, const Engine::AssetType&) -> Engine::Object*
                                                  { return nullptr; });
    ASSERT_TRUE(tmpl);
    auto* copy = Engine::Object::Instantiate(tmpl->root());
    ASSERT_TRUE(copy);
    MyTMP* tmp = copy->GetComponent<MyTMP>();
    ASSERT_TRUE(tmp);
    Frame();
    EXPECT_EQ(tmp->text(), "SETTINGS");
}

} // namespace
