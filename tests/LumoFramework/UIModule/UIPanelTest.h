/*
 * Lets a test drive the real UI manager frame by frame and read back what the panels were told.
 * UIPanelTest builds the files and the world, then a test opens panels through Mgr and calls
 * Settle, which steps the player until the loads are in. Meanwhile each test panel writes its
 * hooks as "class:hook" lines into one journal shared by the whole program, and JournalOf picks
 * out the lines of one class. Panel types have to be registered and the package written before the
 * first open.
 */
#pragma once
// Shared set-up of the UI manager suites: a package per test made from the game's UI root template, the
// shipped string tables and the small test panel templates; a fresh world per test with the component types
// registered; and test panel classes that write their hooks into a journal.
#include "Engine/Core/Application.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/World.h"
#include "Engine/Reflection/EngineComponents.h"
#include "Engine/Reflection/TypeRegistry.h"
#include "Engine/Resources/Resources.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NComponents.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIModuleComponents.h"
#include "support/TestDir.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace UIPanelTests
{

// An inline function with a static inside gives one journal for all source files that include this
// header. It outlives the single test, so SetUp has to clear it.
inline std::vector<std::string>& Journal()
{
    static std::vector<std::string> journal;
    return journal;
}

// Base of the test panels: hooks write a line to the journal, and the open arguments and number of
// opens are kept for the tests to check.
class TestPanel : public Lumo::AbstractPanel
{
    ENGINE_COMPONENT_DERIVED(TestPanel, Lumo::AbstractPanel)

public:
    // Supplies the part before the colon in each journal line, so it must differ between classes
    // or their lines could not be told apart.
    virtual std::string className() const = 0;

    void AutoUIInit() override { Note("AutoUIInit"); }
    void OnUIInit() override
    {
        // The base version is still run here, and before the note, so the journal line means that
        // the base initialisation is done.
        AbstractPanel::OnUIInit();
        Note("OnUIInit");
    }
    void OnOpen() override { Note("OnOpen"); }
    void OnClose() override { Note("OnClose"); }
    void OnParamUpdate() override { Note("OnParamUpdate"); }
    // Overriding this one form would hide the base's other overloads of the same name; the using
    // line further down makes them callable again.
    void OnPanelOpen(const Engine::Args& args) override
    {
        // The arguments are copied, as the tests read them long after this call has returned.
        lastArgs = args;
        ++opens;
        Note("OnPanelOpen");
    }
    void OnBecomeHide() override { Note("Hide"); }
    void OnBecomeVisible() override { Note("Visible"); }
    // The false mode gets a text of its own, so a test that looks for "TransitionFinish" does not
    // count it.
    void OnTransitionFinish(bool mode) override { Note(mode ? "TransitionFinish" : "TransitionFinish(false)"); }
    Lumo::BackKeyCodeResult OnBackKeyDown() override
    {
        Note("Back");
        return backKey;
    }
    using AbstractPanel::OnPanelOpen;

    // PanelA noting "Hide" gives "PanelA:Hide". JournalOf relies on this form when it cuts the
    // prefix off.
    void Note(const std::string& what) const { Journal().push_back(className() + ":" + what); }

    // What the panel answers to the back key. NONE lets the key go on to the panel behind; a test
    // sets another value to stop it here.
    Lumo::BackKeyCodeResult backKey = Lumo::BackKeyCodeResult::NONE;
    // Counts calls of OnPanelOpen, so opening a panel again by id or from the cache raises it
    // although the object is the same.
    int opens = 0;
    Engine::Args lastArgs;
};

// Declares one test panel class. Template has to be a string literal, since it is joined to the
// path at compile time, and Name also becomes the journal prefix. Cache is 1 for a panel that is
// kept on close and 0 for one that is destroyed.
#define UI_TEST_PANEL(Name, Template, Cache)                                                                           \
    class Name : public TestPanel                                                                                      \
    {                                                                                                                  \
        ENGINE_COMPONENT_DERIVED(Name, TestPanel)                                                                      \
        LUMO_UI_INFO_CONFIG(Name, "Resources/UI/Test/" Template, 0, Cache)                                             \
    public:                                                                                                            \
        std::string className() const override { return #Name; }                                                       \
    };

UI_TEST_PANEL(PanelA, "PanelA", 0)
UI_TEST_PANEL(PanelB, "PanelB", 0)
UI_TEST_PANEL(CachedPanel, "CachedPanel", 1)
UI_TEST_PANEL(HidePanel, "HidePanel", 0)
UI_TEST_PANEL(UnInteractivePanel, "UnInteractivePanel", 0)
UI_TEST_PANEL(TestMask, "TestMask", 0)
UI_TEST_PANEL(ThreeCanvases, "ThreeCanvases", 0)
UI_TEST_PANEL(FixedMiddle, "FixedMiddle", 0)
UI_TEST_PANEL(LanguagePanel, "LanguagePanel", 0)
UI_TEST_PANEL(MissingPanel, "Missing", 0)
UI_TEST_PANEL(NoPanelClass, "NoPanelClass", 0)

// A dialog opens the shared mask one step behind itself, as the game's dialogs do.
#define UI_TEST_DIALOG(Name, Template)                                                                                 \
    class Name : public TestPanel                                                                                      \
    {                                                                                                                  \
        ENGINE_COMPONENT_DERIVED(Name, TestPanel)                                                                      \
        LUMO_UI_INFO_CONFIG(Name, "Resources/UI/Test/" Template, 0, 0)                                                 \
    public:                                                                                                            \
        std::string className() const override { return #Name; }                                                       \
        void OnPanelOpen(const Engine::Args& args) override                                                            \
        {                                                                                                              \
            TestPanel::OnPanelOpen(args);                                                                              \
            OpenDependPanel<TestMask>(-1, nullptr);                                                                    \
        }                                                                                                              \
        using AbstractPanel::OnPanelOpen;                                                                              \
    };

UI_TEST_DIALOG(DialogA, "DialogA")
UI_TEST_DIALOG(DialogB, "DialogB")
UI_TEST_DIALOG(DialogC, "DialogC")
UI_TEST_DIALOG(MissingDialog, "MissingDialog")

inline void RegisterTestPanels()
{
    // Templates name their components by type, so each class has to be known here before its
    // template loads. MissingPanel, NoPanelClass and MissingDialog are left out; a new test panel
    // must be added to this list.
    Engine::TypeRegistry::Register<PanelA>();
    Engine::TypeRegistry::Register<PanelB>();
    Engine::TypeRegistry::Register<CachedPanel>();
    Engine::TypeRegistry::Register<HidePanel>();
    Engine::TypeRegistry::Register<UnInteractivePanel>();
    Engine::TypeRegistry::Register<TestMask>();
    Engine::TypeRegistry::Register<ThreeCanvases>();
    Engine::TypeRegistry::Register<FixedMiddle>();
    Engine::TypeRegistry::Register<LanguagePanel>();
    Engine::TypeRegistry::Register<DialogA>();
    Engine::TypeRegistry::Register<DialogB>();
    Engine::TypeRegistry::Register<DialogC>();
}

// <root>/Resources: the UI root, the string tables and the test panels.
inline void WritePanelPackage(const std::filesystem::path& root)
{
    namespace fs = std::filesystem;
    const fs::path resources = root / "Resources";
    // Both Resources and UI are made first because the copies below go into them. The target must
    // be fresh: copying a file onto an existing one throws and fails the test.
    fs::create_directories(resources / "UI");
    const fs::path assets = fs::path(MAHJONG_SOURCE_DIR) / "Assets" / "Resources";
    fs::copy(assets / "UI" / "UIRoot.template.json", resources / "UI" / "UIRoot.template.json");
    fs::copy(assets / "Localization", resources / "Localization", fs::copy_options::recursive);
    fs::copy(fs::path(MAHJONG_FIXTURES_DIR) / "ui-panels" / "Resources" / "UI" / "Test", resources / "UI" / "Test",
             fs::copy_options::recursive);
}

// Base fixture of the panel suites. A derived fixture that overrides SetUp has to call this one
// first and add its own registrations afterwards.
class UIPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both paths point to this test's own directories before the world is reset, so the fresh
        // world does not work with the files of an earlier test.
        Engine::Application::SetPersistentDataPath(m_DataDir.string());
        WritePanelPackage(m_Package);
        Engine::Application::SetPackagePath(m_Package.string());
        Engine::World::Reset();
        Engine::RegisterEngineComponents();
        Lumo::RegisterI18NComponents();
        Lumo::RegisterUIModuleComponents();
        RegisterTestPanels();
        Journal().clear();
    }

    // This runs before the fixture's members are destroyed, so the world is torn down while both
    // directories objects still exist.
    void TearDown() override { Engine::World::Reset(); }

    // Asks for the manager on each call instead of storing it, so a pointer from before a world
    // reset is not kept.
    static Lumo::UIMgr& Mgr() { return *Lumo::UIMgr::S(); }
    static void Frame(int count = 1)
    {
        // Steps have a fixed length of a sixtieth of a second, so 30 frames are 0.5 s of game time
        // however fast the machine is.
        for (int i = 0; i < count; ++i)
            Engine::Player::Step(1.0f / 60.0f);
    }
    // Frames until every asynchronous load has come back (the files are read on a worker thread, so this waits in
    // real time, at most about two seconds), then two more for the sort pass that shows what arrived.
    static void Settle()
    {
        for (int i = 0; i < 400; ++i)
        {
            // A frame runs before the first check, so requests just made get a chance to start. If
            // the loads do not finish in 400 rounds the loop ends without an error, and the test's
            // own checks have to notice.
            Frame();
            Lumo::ResMgr* res = Lumo::ResMgr::S();
            if (Engine::Resources::pendingCount() == 0 && res->currentCoroutineCount() == 0 &&
                res->waitingTaskCount() == 0)
                break;
            // The sleep gives the worker thread real time to read. Each round also moves game time
            // on, so animations advance by a varying number of frames during Settle.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        Frame(2);
    }

    // The sort key of the open entry of T nearest the front.
    template <class T>
    static int KeyOf()
    {
        const int id = T::UIInfoConfig().hashID();
        const auto& list = Mgr().activePanelInfoList();
        // The list runs from back to front, so walking it in reverse meets the front entry first.
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if ((*it)->m_UIID == id)
                return (*it)->sortIndex();
        // Means that no entry is open; the keys the tests expect start at 0, so it cannot be
        // mistaken for one of them.
        return -100;
    }

    static std::vector<std::string> JournalOf(const std::string& prefix)
    {
        std::vector<std::string> out;
        // Searching backwards from position 0 tests only the start of the line. The colon is part
        // of the search, so the prefix "Panel" does not match "PanelA:Hide", while "PanelA" gives
        // "Hide".
        for (const std::string& line : Journal())
            if (line.rfind(prefix + ":", 0) == 0)
                out.push_back(line.substr(prefix.size() + 1));
        return out;
    }

    // Each test has its own fixture object and so its own pair of directories, one for saved data
    // and one for the package.
    TestSupport::TestDir m_DataDir{"ui-data"};
    TestSupport::TestDir m_Package{"ui-panels"};
};

} // namespace UIPanelTests
