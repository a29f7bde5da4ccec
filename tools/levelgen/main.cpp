// levelgen --out DIR [--seed N] [--threads N] [--settings PACKAGE]
//     Writes "level1".."level1200", "new_guide_level_1", "new_guide_level_2" (encrypted level files, ".bytes") and
//     "turn_config.json" into DIR. Every seed entry is proven by the exact solver; exits non-zero when a level
//     cannot be built.
// levelgen --check DIR [--threads N] [--settings PACKAGE]
//     Re-proves every level file in DIR and prints one line per level: tiles, layers, groups, seeds, face-down
//     count, solver nodes and time. Exits non-zero when any seed is unproven or any file is malformed.
// PACKAGE is the folder holding Resources/Config/BuildSettings.json, which gives the level key.
#include "Checker.h"
#include "Engine/Core/Application.h"
#include "GameScripts/Utilities/LevelUtilities.h"
#include "Generator.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Tools/IOHelper.h"
#include "LumoFramework/Scripts/Tools/IntMap.h"
#include "LumoFramework/Scripts/Tools/JsonHelper.h"
#include "WorkQueue.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace
{

constexpr std::uint64_t kMasterSeed = 0x4D4A4F4E47303031ull;

int Usage()
{
    std::fprintf(stderr, "usage: levelgen --out DIR [--seed N] [--threads N] [--settings PACKAGE]\n"
                         "       levelgen --check DIR [--threads N] [--settings PACKAGE]\n");
    return 2;
}

int Generate(const std::filesystem::path& out, std::uint64_t masterSeed, int threads)
{
    std::filesystem::create_directories(out);
    const int total = LevelGen::Generator::LevelCount;
    std::vector<std::optional<LevelGen::BuiltLevel>> built(static_cast<size_t>(total));
    LevelGen::WorkQueue::Run(
        total, threads,
        [&](int index) { built[static_cast<size_t>(index)] = LevelGen::Generator::Build(index + 1, masterSeed); });

    bool ok = true;
    Lumo::IntMap<int> turns;
    for (int level = 1; level <= total; ++level)
    {
        const std::optional<LevelGen::BuiltLevel>& entry = built[static_cast<size_t>(level - 1)];
        if (!entry)
        {
            std::fprintf(stderr, "levelgen: level %d could not be built with proven seeds\n", level);
            ok = false;
            continue;
        }
        turns[level] = entry->backCount;
        const std::string file = (out / ("level" + std::to_string(level) + ".bytes")).string();
        ok = GameScripts::Core::Utilities::LevelUtilities::WriteLevelFile(entry->info, file) && ok;
    }
    for (int step = 1; step <= 2; ++step)
    {
        const std::string file = (out / ("new_guide_level_" + std::to_string(step) + ".bytes")).string();
        ok = GameScripts::Core::Utilities::LevelUtilities::WriteLevelFile(LevelGen::Generator::Tutorial(step), file) &&
             ok;
    }
    ok = Lumo::IOHelper::WriteFile((out / "turn_config.json").string(), Lumo::JsonHelper::ToJson(turns)) && ok;
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    Lumo::Log::SetCurLogFlag(static_cast<int>(Lumo::Log::LogFlag::Warning | Lumo::Log::LogFlag::Error));
    std::string out;
    std::string check;
    std::string settings;
    std::uint64_t seed = kMasterSeed;
    int threads = 0;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string_view arg = argv[i];
        if (arg == "--out")
            out = argv[i + 1];
        else if (arg == "--check")
            check = argv[i + 1];
        else if (arg == "--settings")
            settings = argv[i + 1];
        else if (arg == "--seed")
            seed = std::strtoull(argv[i + 1], nullptr, 0);
        else if (arg == "--threads")
            threads = std::atoi(argv[i + 1]);
        else
            return Usage();
    }
    if (argc % 2 == 0 || out.empty() == check.empty())
        return Usage();
    if (!settings.empty())
        Engine::Application::SetPackagePath(settings);
    return out.empty() ? LevelGen::Checker::Run(check, threads) : Generate(out, seed, threads);
}
