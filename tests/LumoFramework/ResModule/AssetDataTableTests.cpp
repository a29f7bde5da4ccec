/*
 * Covers the tables that say which bundle holds which asset, from the binary file to the decisions
 * made with it. The tests write table files, load them into an AssetDataTable and check how
 * packages merge, are filtered by language, are searched and are refused when a file is bad. The
 * later install tests go through ResMgr::Init, which compares the shipped table with the mark kept
 * in PlayerPrefs and may delete downloaded bundles. That path shares the table singleton, the
 * prefs and the data folder, so a world reset stands for a new launch.
 */
#include "Engine/Core/PlayerPrefs.h"
#include "LumoFramework/ResModule/ResFixture.h"
#include "LumoFramework/Scripts/Framework/ResModule/ABUnitHelper.h"
#include "LumoFramework/Scripts/Framework/ResModule/AssetDataTable.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"

#include <fstream>
#include <iterator>

namespace
{

using namespace Lumo;

// Adds helpers for table files that a test loads by path. They live in their own tables folder,
// apart from the shipped and downloaded tables that ResMgr::Init works with.
class AssetDataTableTest : public ResTest
{
protected:
    std::string TablePath(const std::string& name) const { return PackagePath("tables/" + name + ".bin"); }

    // Keeps the order of the packages, because several tests check that order as well as the
    // content.
    std::vector<std::string> Keys(const std::vector<AssetDataTable::PackagePtr>& packages) const
    {
        std::vector<std::string> keys;
        for (const auto& package : packages)
            keys.push_back(package->key());
        return keys;
    }

    // Opens the file in binary mode so that no byte is changed on the way. A file that can't be
    // opened gives an empty string.
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Puts a fixed 7 in the upper half of a 64-bit build time: a low part of 5 gives 30064771077.
    // The install check must come out the same as if only the low 32 bits were there.
    static int64_t WithLow32(uint32_t low) { return (int64_t{7} << 32) | low; }
};

// Two files with the same package key leave one package, the one with the higher build time,
// whichever is loaded first: 7 beats 5 in both orders.
TEST_F(AssetDataTableTest, PackagesOfOneKeyMergeByBuildTime)
{
    WriteTable(TablePath("old"), "ui", 5, {{"ui", {"old_panel"}}});
    WriteTable(TablePath("new"), "ui", 7, {{"ui", {"new_panel"}}});
    WriteTable(TablePath("other"), "atlas", 1, {{"atlas", {"tile"}}});
    for (const auto& order : std::vector<std::vector<std::string>>{{"old", "new"}, {"new", "old"}})
    {
        AssetDataTable table;
        for (const std::string& name : order)
            table.LoadPackageFromFile(TablePath(name));
        ASSERT_EQ(table.allAssetDataPackages().size(), 1u);
        EXPECT_EQ(table.allAssetDataPackages()[0]->buildTime(), 7);
    }

    // On equal build times the file loaded later takes over. Its package then stands after atlas,
    // although the one it replaces was loaded before atlas.
    WriteTable(TablePath("again"), "ui", 5, {{"ui", {"again_panel"}}});
    AssetDataTable table;
    for (const char* name : {"old", "other", "again"})
        table.LoadPackageFromFile(TablePath(name));
    EXPECT_EQ(Keys(table.allAssetDataPackages()), (std::vector<std::string>{"atlas", "ui"}));
    EXPECT_EQ(table.allAssetDataPackages()[1]->folderPath(), TablePath("again"));
}

// Three packages are loaded and two become active: the English variant and the plain one. The
// German variant stays loaded but out of use. In the active list the variant comes before the
// plain package, even though it was loaded after it.
TEST_F(AssetDataTableTest, LanguageFilterActivatesTheEnglishVariantAndPlainPackagesInLoadOrder)
{
    WriteTable(TablePath("plain"), "ui", 1, {{"ui", {"panel", "title"}}});
    WriteTable(TablePath("en"), "ui/i18res/[EN]", 1, {{"ui/i18res/en", {"title_text", "panel"}}});
    WriteTable(TablePath("de"), "ui/i18res/[DE]", 1, {{"ui/i18res/de", {"title_text"}}});
    AssetDataTable table;
    for (const char* name : {"plain", "en", "de"})
        table.LoadPackageFromFile(TablePath(name));
    Engine::Debug::Capture capture;
    table.SetI18NRes("EN");
    EXPECT_TRUE(capture.Contains("change i18n res:EN"));
    EXPECT_EQ(Keys(table.activeAssetDataPackages()), (std::vector<std::string>{"ui/i18res/[EN]", "ui"}));
    EXPECT_EQ(table.GetAssetBundleName("title_text", 0), "ui/i18res/en");
    // A name two packages know is served by the one loaded first.
    EXPECT_EQ(table.GetAssetBundleName("panel", 0), "ui");
}

// GetAssetData ignores letter case and hands back the stored spelling, while GetAssetBundleName
// wants the exact name. An index that is negative or too high gives an empty result with a
// warning, never a read past the end.
TEST_F(AssetDataTableTest, LookupsMatchNamesAsTheTableDemandsAndNeverTrustIndices)
{
    // Bundles are numbered in the order written, so ui is 0 and atlas is 1. The second list of the
    // ui entry names the bundles it depends on.
    WriteTable(TablePath("ui"), "ui", 1, {{"ui", {"logopanel"}, {"atlas"}}, {"atlas", {"tile"}}});
    AssetDataTable table;
    table.LoadPackageFromFile(TablePath("ui"));
    table.SetI18NRes("EN");

    ASSERT_TRUE(table.GetAssetData("LogoPanel"));
    EXPECT_EQ(table.GetAssetData("LOGOPANEL")->assetName(), "logopanel");
    EXPECT_EQ(table.GetAssetData("tile")->assetBundleIndex(), 1);
    EXPECT_EQ(table.GetAllDependenciesByUrl("ui"), (std::vector<std::string>{"atlas"}));
    EXPECT_TRUE(table.GetAllDependenciesByUrl("atlas").empty());

    Engine::Debug::Capture capture;
    EXPECT_FALSE(table.GetAssetBundleName("LogoPanel", 0)); // exact spelling only
    EXPECT_FALSE(table.GetAssetBundleName("logopanel", 2));
    EXPECT_FALSE(table.GetAssetBundleName("logopanel", -1));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Warning, "Failed GetAssetBundleName : logopanel - Index:-1"));
    EXPECT_EQ(table.GetABUnit("atlas")->abName, "atlas");
    EXPECT_FALSE(table.GetABUnit("nothing"));
}

// The key is normally the first folder of the bundle name. After i18res or subres the next folder
// joins it in brackets, so "ui/i18res/EN/panels" belongs to "ui/i18res/[EN]", while the path keeps
// EN without brackets. With nothing after i18res the key falls back to "ui".
TEST_F(AssetDataTableTest, PackageKeysComeFromTheBundleName)
{
    struct Case
    {
        std::string name, key, path;
    };
    const Case cases[] = {
        {"sounds", "sounds", "sounds"},
        {"ui/panels", "ui", "ui"},
        {"ui/i18res/EN/panels", "ui/i18res/[EN]", "ui/i18res/EN"},
        {"ui/i18res/DE", "ui/i18res/[DE]", "ui/i18res/DE"},
        {"art/subres/hd/tiles", "art/subres/[hd]", "art/subres/hd"},
        {"ui/i18res/", "ui", "ui"},
        {"/x", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string path;
        EXPECT_EQ(AssetDataTable::GetPackageKeyFromABName(c.name, &path), c.key);
        EXPECT_EQ(path, c.path);
    }
    AssetDataTable table;
    // A name that yields no package key can't be filed anywhere, so adding it returns -1 instead
    // of a bundle index.
    EXPECT_EQ(table.AddAssetBundleName("/x", {}, "", 0, 0), -1);
    EXPECT_EQ(table.AddAssetBundleName("", {}, "", 0, 0), -1);
}

// Builds a table in memory the way a builder would, then saves and reloads it. Bundle indices are
// handed out in order within a package, and "ui/anim" lands in the same package as "ui" because
// both have the key "ui".
TEST_F(AssetDataTableTest, DuplicateAssetsAreRefusedAndTheBuilderTableRoundTrips)
{
    AssetDataTable table;
    AssetDataTable::PackagePtr package;
    const int ui = table.AddAssetBundleName("ui", {"atlas"}, "AB12", 300, 42, &package);
    EXPECT_EQ(ui, 0);
    // Adding a known bundle returns its old index and leaves the record as it was: the reloaded
    // unit still shows the digest AB12, the time 42 and the size 300.
    EXPECT_EQ(table.AddAssetBundleName("ui", {}, "", 0, 0), 0); // already recorded
    const int anim = table.AddAssetBundleName("ui/anim", {}, "CD", 10, 42);
    EXPECT_EQ(anim, 1);
    EXPECT_TRUE(package->AddAssetData(AssetData("LogoPanel", ui, 1)));

    Engine::Debug::Capture capture;
    // Names are compared without regard to case, so this one clashes with LogoPanel. A repeat
    // within the same bundle is logged as an error, a repeat from another bundle as a warning, and
    // both are refused.
    EXPECT_FALSE(package->AddAssetData(AssetData("logopanel", ui, 1)));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Already Add AssetData :logopanel"));
    EXPECT_TRUE(package->AddAssetData(AssetData("effect", anim, 1)));
    EXPECT_FALSE(package->AddAssetData(AssetData("effect", ui, 1)));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Warning, "Already Add AssetData :effect"));
    EXPECT_TRUE(package->AddAssetData(AssetData("padded ", ui, 1)));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Asset Name Is InValid:padded "));
    EXPECT_EQ(package->GetAssetBundleIndex("ui/anim"), 1);
    EXPECT_EQ(package->GetAssetBundleIndex("none"), -1);

    // Each package is saved in a folder named after its path, under a fixed file name, which gives
    // out/ui/asset_bindle_config.bin here.
    table.Save(PackagePath("out/"));
    AssetDataTable reread;
    reread.LoadPackageFromFile(PackagePath("out/ui/asset_bindle_config.bin"));
    ASSERT_EQ(reread.allAssetDataPackages().size(), 1u);
    const auto& copy = reread.allAssetDataPackages()[0];
    EXPECT_EQ(copy->key(), "ui");
    EXPECT_EQ(copy->buildTime(), package->buildTime());
    ASSERT_EQ(copy->abUnitArray().size(), 2u);
    EXPECT_EQ(copy->abUnitArray()[0].ToString(), "ABName:ui<AB12>-<42>-<300B> #:atlas");
    EXPECT_EQ(copy->assetDataArray().size(), package->assetDataArray().size());
    EXPECT_EQ(copy->GetAssetData("LOGOPANEL")->assetName(), "LogoPanel");
}

// Returns true when there is no cycle. In the good table the walk from ui to atlas ends at fonts,
// which needs nothing. In the other one atlas leads back to ui, and the log names the closing step
// with the chain that led there.
TEST_F(AssetDataTableTest, CycleCheckFindsBundlesThatNeedThemselves)
{
    AssetDataTable acyclic;
    acyclic.AddAssetBundleName("ui", {"atlas"}, "", 0, 0);
    acyclic.AddAssetBundleName("atlas", {"fonts"}, "", 0, 0);
    acyclic.AddAssetBundleName("fonts", {}, "", 0, 0);
    EXPECT_TRUE(acyclic.CheckCircleDepends());

    AssetDataTable cyclic;
    cyclic.AddAssetBundleName("ui", {"atlas"}, "", 0, 0);
    cyclic.AddAssetBundleName("atlas", {"ui"}, "", 0, 0);
    Engine::Debug::Capture capture;
    EXPECT_FALSE(cyclic.CheckCircleDepends());
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "circle depend : atlas depend ui,parent :ui,atlas"));
}

// A known bundle is late only if its digest differs and its new build time is higher. The ui
// bundle goes from A at 5 to X at 6 and qualifies. The atlas bundle is newer but has the same
// digest, and fonts has another digest but the same time 9, so both stay out.
TEST_F(AssetDataTableTest, LateListHoldsNewerBundlesWithOtherDigests)
{
    WriteTable(TablePath("old"), "ui", 1,
               {{"ui", {}, {}, "A", 5}, {"atlas", {}, {}, "B", 5}, {"fonts", {}, {}, "C", 9}});
    WriteTable(TablePath("new"), "ui", 2,
               {{"ui", {}, {}, "X", 6}, {"atlas", {}, {}, "B", 8}, {"fonts", {}, {}, "Y", 9}, {"extra", {}}});
    AssetDataTable oldTable, newTable;
    oldTable.LoadPackageFromFile(TablePath("old"));
    newTable.LoadPackageFromFile(TablePath("new"));
    auto names = [](const std::vector<ABUnit>& units)
    {
        std::vector<std::string> out;
        for (const ABUnit& unit : units)
            out.push_back(unit.abName);
        return out;
    };
    // The last argument decides whether bundles that the old table lacks are listed too, which
    // adds extra. Without an old table the list is empty, even with that flag set.
    EXPECT_EQ(names(ABUnitHelper::CalculateLateList(&oldTable, &newTable, false)), (std::vector<std::string>{"ui"}));
    EXPECT_EQ(names(ABUnitHelper::CalculateLateList(&oldTable, &newTable, true)),
              (std::vector<std::string>{"extra", "ui"}));
    EXPECT_TRUE(ABUnitHelper::CalculateLateList(nullptr, &newTable, true).empty());
}

// The install counts as known when the package key matches and the stored mark is at most 1 away
// from the shipped one, in either direction. For a shipped 5 the marks 4, 5 and 6 pass, while 3
// and 7 are fresh. In the last case 0xFFFFFFFF minus 1 is -2 as a signed 32-bit number, two away
// and so fresh.
TEST_F(AssetDataTableTest, FreshInstallCheckComparesTheStoredBuildMark)
{
    struct Case
    {
        std::string storedKey;
        int storedMark;
        uint32_t shippedLow;
        bool fresh;
    };
    const Case cases[] = {
        {"", 0, 5, true},
        {"ui", 4, 5, false},
        {"ui", 6, 5, false},
        {"ui", 5, 5, false},
        {"ui", 3, 5, true},
        {"ui", 7, 5, true},
        {"other", 5, 5, true},
        {"ui", -1, 0, false}, // the difference is taken in 32 bits: 0 - 0xFFFFFFFF is 1
        {"ui", 1, 0xFFFFFFFFu, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.storedKey + " " + std::to_string(c.storedMark) + " " + std::to_string(c.shippedLow));
        // Each case plays its own launch. The prefs are cleared separately, so a mark saved by the
        // case before can't decide this one.
        Engine::World::Reset();
        Engine::PlayerPrefs::DeleteAll();
        // An empty key stands for a device with no stored install at all, so nothing is written.
        if (!c.storedKey.empty())
        {
            Engine::PlayerPrefs::SetString(ResMgr::INNER_RES_PACKAGE, c.storedKey);
            Engine::PlayerPrefs::SetInt(ResMgr::INNER_RES_BUILDTIME, c.storedMark);
        }
        WriteShippedTable("ui", WithLow32(c.shippedLow), {{"ui", {"panel"}}});
        Engine::Debug::Capture capture;
        ResMgr::S()->Init();
        EXPECT_TRUE(capture.Contains(std::string("Check Is New Install:") + (c.fresh ? "True" : "False")));
        if (c.fresh)
        {
            // A fresh install stores its own key and mark for the next launch. The pref is a
            // 32-bit int, so only the low half of the build time is kept and the cast compares it
            // unsigned.
            EXPECT_EQ(Engine::PlayerPrefs::GetString(ResMgr::INNER_RES_PACKAGE), "ui");
            EXPECT_EQ(static_cast<uint32_t>(Engine::PlayerPrefs::GetInt(ResMgr::INNER_RES_BUILDTIME)), c.shippedLow);
        }
    }
}

// Deletion needs both a different digest and a newer shipped copy. Only ui meets that: A at 10
// replaces the downloaded X at 8. The downloaded table file itself stays, and its package is
// loaded after the shipped one.
TEST_F(AssetDataTableTest, FreshInstallDeletesOnlyDownloadedBundlesThatTheShippedOnesReplace)
{
    WriteShippedTable(
        "ui", 100, {{"ui", {"panel"}, {}, "A", 10}, {"atlas", {"tile"}, {}, "B", 10}, {"fonts", {"font"}, {}, "C", 5}});
    WriteDownloadedTable("update", 50, {{"ui", {}, {}, "X", 8}, {"atlas", {}, {}, "B", 3}, {"fonts", {}, {}, "Y", 9}});
    for (const char* name : {"ui", "atlas", "fonts"})
        WriteBundle(name, {{"x.txt", "x"}}, true);

    ResMgr::S()->Init();
    EXPECT_FALSE(std::filesystem::exists(DataPath("Res/export_bundles/ui")));
    EXPECT_TRUE(std::filesystem::exists(DataPath("Res/export_bundles/atlas"))); // same digest
    EXPECT_TRUE(std::filesystem::exists(DataPath("Res/export_bundles/fonts"))); // shipped copy is older
    EXPECT_TRUE(std::filesystem::exists(DataPath("Res/export_tables/update/asset_bindle_config.bin")));
    EXPECT_EQ(Keys(AssetDataTable::S()->allAssetDataPackages()), (std::vector<std::string>{"ui", "update"}));

    // The next launch of the same install deletes nothing.
    WriteBundle("ui", {{"x.txt", "x"}}, true);
    // The first Init has stored the shipped key and mark, and the prefs are not cleared here, so
    // the second Init sees a known install and leaves the restored bundle alone.
    Engine::World::Reset();
    ResMgr::S()->Init();
    EXPECT_TRUE(std::filesystem::exists(DataPath("Res/export_bundles/ui")));
}

// Cuts a good file at every length from zero to one byte short. Each cut must log exactly one
// error and add no package, so a partly read table never becomes visible.
TEST_F(AssetDataTableTest, TruncatedOrForeignFilesAreRefusedWholesale)
{
    WriteTable(TablePath("good"), "ui", 1, {{"ui", {"panel"}, {"atlas"}}});
    const std::string bytes = Read(TablePath("good"));
    Engine::Debug::Capture capture;
    AssetDataTable table;
    for (size_t size = 0; size < bytes.size(); ++size)
    {
        WriteText(TablePath("cut"), bytes.substr(0, size));
        table.LoadPackageFromFile(TablePath("cut"));
    }
    EXPECT_TRUE(table.allAssetDataPackages().empty());
    EXPECT_EQ(capture.lines(Engine::LogType::Error).size(), bytes.size());
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Failed Deserialize AssetDataTable:" + TablePath("cut")));

    // The replacement class name has the same length, so the rest of the file keeps its layout and
    // only the name can cause the refusal.
    std::string foreign = bytes;
    const std::string className = "LumoFramework.ABUnit";
    foreign.replace(foreign.find(className), className.size(), "LumoFramework.XXUnit");
    WriteText(TablePath("foreign"), foreign);
    // This file is well formed, but its root is a single bundle record instead of a table. It gets
    // past the reader and fails at the next step, hence "Failed Load" rather than "Failed
    // Deserialize".
    WriteBytes(TablePath("unit"), BinaryGraphWriter::Write(ABUnitRecord{"ui", {}, "A", 1, 1}));
    // Drops the errors of the truncated files, so the checks below see only what these four loads
    // report.
    capture.Clear();
    table.LoadPackageFromFile(TablePath("foreign"));
    table.LoadPackageFromFile(TablePath("unit"));
    table.LoadPackageFromFile(TablePath("missing"));
    table.LoadPackageFromFile("");
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Failed Deserialize AssetDataTable:" + TablePath("foreign")));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Failed Load AssetDataTable:" + TablePath("unit")));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Failed Deserialize AssetDataTable:" + TablePath("missing")));
    EXPECT_TRUE(table.allAssetDataPackages().empty());
}

// Bundle names become file paths, so steps to a parent or current folder, absolute paths,
// backslashes and empty parts are ruled out. One such name refuses the whole file, whether it
// names a bundle or a dependency. A dot inside a longer part, as in "a.b", is allowed.
TEST_F(AssetDataTableTest, BundleNamesThatAreNotSafeRelativePathsRefuseTheFile)
{
    const std::string unsafe[] = {"../../victim", "/etc/passwd", "a\\b", "a//b", "a/", "./a", "a/./b", "a/..", ""};
    for (const std::string& name : unsafe)
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(AssetDataPackage::IsValidBundleName(name));
        WriteTable(TablePath("bad"), "ui", 1, {{name, {"panel"}}});
        WriteTable(TablePath("bad_depend"), "ui", 1, {{"ui", {"panel"}, {name}}});
        Engine::Debug::Capture capture;
        AssetDataTable table;
        table.LoadPackageFromFile(TablePath("bad"));
        table.LoadPackageFromFile(TablePath("bad_depend"));
        EXPECT_TRUE(table.allAssetDataPackages().empty());
        EXPECT_EQ(capture.lines(Engine::LogType::Error).size(), 2u);
        EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Failed Load AssetDataTable:" + TablePath("bad")));
    }
    for (const char* name : {"ui", "ui/i18res/EN", "a.b/c-d_e"})
        EXPECT_TRUE(AssetDataPackage::IsValidBundleName(name));

    // A fresh install with a hostile shipped table and a downloaded one deletes nothing outside Res/.
    WriteText(DataPath("victim"), "keep me");
    // The two entries meet the deletion rule, with different digests and a newer shipped copy at
    // 10 against 8. From Res/export_bundles the name leads to the victim file, so only the refusal
    // of both tables keeps it in place.
    WriteShippedTable("ui", 100, {{"../../victim", {"panel"}, {}, "A", 10}});
    WriteDownloadedTable("update", 50, {{"../../victim", {}, {}, "X", 8}});
    ResMgr::S()->Init();
    EXPECT_TRUE(std::filesystem::exists(DataPath("victim")));
    EXPECT_TRUE(AssetDataTable::S()->allAssetDataPackages().empty());
}

} // namespace
