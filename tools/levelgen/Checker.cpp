/*
 * Lists the level files of a folder, checks and solves each one on worker threads, then prints a
 * report and returns an exit code. ListEntries fills in what a file name tells, CheckEntry adds
 * the results, and an empty problem string marks a pass. The face-down table is loaded before the
 * workers start and is only read by them. Each worker call writes to its own entry, so the entries
 * need no lock, but the list must not grow meanwhile.
 */
#include "Checker.h"

#include "GameScripts/Model/LevelInfo.h"
#include "GameScripts/Utilities/LevelCheck.h"
#include "GameScripts/Utilities/LevelUtilities.h"
#include "Generator.h"
#include "LumoFramework/Scripts/Tools/IOHelper.h"
#include "LumoFramework/Scripts/Tools/IntMap.h"
#include "LumoFramework/Scripts/Tools/JsonHelper.h"
#include "SlotGraph.h"
#include "Solver.h"
#include "WorkQueue.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace LevelGen
{

namespace
{

using GameScripts::Model::LevelInfo;

struct Entry
{
    std::filesystem::path file;
    std::string name;
    int level = 0;  // the level it is played at (1 for the tutorial boards)
    int number = 0; // the number in its name
    bool tutorial = false;
    // results
    std::string problem;
    int tiles = 0;
    int layers = 0;
    int groups = 0;
    int seeds = 0;
    int back = 0;
    std::uint64_t nodes = 0;
    double ms = 0.0;
};

// Only slots of the same layer are compared, since slots of different layers overlap by design.
// Returns the first problem found, or an empty string.
std::string LayoutProblem(const LevelInfo& info)
{
    if (info.count != info.SlotCount())
        return "count " + std::to_string(info.count) + " is not the slot count " + std::to_string(info.SlotCount());
    int expected = 0;
    for (const auto& [key, list] : info.layers)
    {
        // Keys 0, 1, 3 fail at the third layer, where 3 is compared with an expected 2.
        if (key != expected++)
            return "layer keys are not ascending from 0";
        for (size_t i = 0; i < list.size(); ++i)
        {
            for (size_t j = i + 1; j < list.size(); ++j)
            {
                if (SlotGraph::Overlap(list[i], list[j]))
                    return "two slots of layer " + std::to_string(key) + " overlap";
            }
        }
    }
    return "";
}

// Runs the cheap checks first and stops at the first problem, so the solver only sees a board
// whose layout holds. The time stays at zero on an early return.
void CheckEntry(Entry& entry, const Lumo::IntMap<int>& turns)
{
    const auto start = std::chrono::steady_clock::now();
    std::optional<std::vector<std::uint8_t>> bytes = Lumo::IOHelper::ReadFileBytes(entry.file.string());
    std::optional<LevelInfo> info =
        bytes ? GameScripts::Core::Utilities::LevelUtilities::DecryptLevelData(*bytes) : std::nullopt;
    if (!info)
    {
        entry.problem = "does not decrypt or parse";
        return;
    }
    entry.problem = GameScripts::Core::Utilities::LevelCheck::CheckLevel(*info, entry.level);
    if (entry.problem.empty())
        entry.problem = LayoutProblem(*info);
    // A tutorial file must carry its own number as guide level, and a plain level must not:
    // new_guide_level_2 needs 2, while level2 fails with 2.
    if (entry.problem.empty() && entry.tutorial != (info->guideLevel == entry.number))
        entry.problem = "guide level " + std::to_string(info->guideLevel) + " does not match the name";
    if (!entry.problem.empty())
        return;
    entry.tiles = info->count;
    entry.layers = static_cast<int>(info->layers.size());
    entry.seeds = static_cast<int>(info->seeds.size());
    // Tutorial boards are looked up under the real level stored in the file, not the number in
    // their name. A level without an entry has no face-down tiles.
    auto turn = turns.find(entry.tutorial ? info->real : entry.number);
    entry.back = turn == turns.end() ? 0 : turn->second;
    // At least one tile must stay face up: 143 of 144 passes, 144 does not. A board with no tiles
    // fails here too, because 0 >= 0.
    if (entry.back < 0 || entry.back >= entry.tiles)
    {
        entry.problem = "face-down count " + std::to_string(entry.back) + " is not below the slots";
        return;
    }
    // The seeds share one layout, so one graph serves them all and only the ids change.
    const SlotGraph graph(info->layers);
    for (const GameScripts::Model::LevelSeed& seed : info->seeds)
    {
        entry.groups = std::max(entry.groups, static_cast<int>(seed.groups.size()));
        const SolveResult proof = Solver(graph, seed.ids, Generator::NodeBudget).Solve();
        entry.nodes += proof.nodes;
        if (!proof.solved)
        {
            // An exhausted budget proves nothing either way, so it is reported apart from a
            // finished search without a solution.
            entry.problem = proof.exhausted ? "a seed is unproven (node budget)" : "a seed has no solution";
            break;
        }
    }
    entry.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The number of "{prefix}{N}" or "{prefix}{N}.bytes", else 0.
int NumberOf(std::string name, const std::string& prefix)
{
    if (name.ends_with(".bytes"))
        name.resize(name.size() - 6);
    // At most six digits are accepted, so the number stays within 999999 and cannot overflow an
    // int. level12.bytes gives 12, a bare prefix gives 0.
    if (!name.starts_with(prefix) || name.size() == prefix.size() || name.size() > prefix.size() + 6)
        return 0;
    int number = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i)
    {
        if (name[i] < '0' || name[i] > '9')
            return 0;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

std::vector<Entry> ListEntries(const std::filesystem::path& folder)
{
    std::vector<Entry> entries;
    for (const auto& item : std::filesystem::directory_iterator(folder))
    {
        const std::string name = item.path().filename().string();
        Entry entry;
        entry.file = item.path();
        entry.number = NumberOf(name, "level");
        if (entry.number == 0)
        {
            entry.number = NumberOf(name, "new_guide_level_");
            entry.tutorial = true;
        }
        if (!item.is_regular_file() || entry.number == 0)
            continue;
        entry.level = entry.tutorial ? 1 : entry.number;
        entry.name = (entry.tutorial ? "new_guide_level_" : "level") + std::to_string(entry.number);
        entries.push_back(entry);
    }
    // Directory order is unspecified, so sorting keeps the report stable: tutorials first, then by
    // number.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b)
              { return a.tutorial != b.tutorial ? a.tutorial : a.number < b.number; });
    return entries;
}

} // namespace

int Checker::Run(const std::string& folder, int threads)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
    {
        std::fprintf(stderr, "levelgen: no folder %s\n", folder.c_str());
        return 1;
    }
    Lumo::IntMap<int> turns;
    const std::string turnFile = (std::filesystem::path(folder) / "turn_config.json").string();
    // A folder without the table is accepted and means no face-down tiles; a table that exists but
    // does not parse ends the run.
    if (Lumo::IOHelper::IsFileExist(turnFile))
    {
        std::optional<std::string> text = Lumo::IOHelper::ReadFile(turnFile);
        std::optional<Lumo::IntMap<int>> parsed =
            text ? Lumo::JsonHelper::ToObject<Lumo::IntMap<int>>(*text) : std::nullopt;
        if (!parsed)
        {
            std::fprintf(stderr, "levelgen: turn_config.json is not an object of int counts\n");
            return 1;
        }
        turns = std::move(*parsed);
    }
    std::vector<Entry> entries = ListEntries(folder);
    WorkQueue::Run(static_cast<int>(entries.size()), threads,
                   [&](int i) { CheckEntry(entries[static_cast<size_t>(i)], turns); });

    int failed = 0;
    int seeds = 0;
    const Entry* worst = nullptr;
    for (const Entry& entry : entries)
    {
        if (!entry.problem.empty())
        {
            ++failed;
            std::printf("%-20s FAILED: %s\n", entry.name.c_str(), entry.problem.c_str());
            continue;
        }
        seeds += entry.seeds;
        // Only passing levels compete, and the first one wins a tie.
        if (!worst || entry.nodes > worst->nodes)
            worst = &entry;
        std::printf("%-20s tiles %3d layers %d groups %2d seeds %d back %2d nodes %8llu time %8.2f ms\n",
                    entry.name.c_str(), entry.tiles, entry.layers, entry.groups, entry.seeds, entry.back,
                    static_cast<unsigned long long>(entry.nodes), entry.ms);
    }
    std::printf("%zu level files, %d seeds proven, %d failed", entries.size(), seeds, failed);
    if (worst)
        std::printf("; most solver nodes: %s (%llu nodes, %.2f ms)", worst->name.c_str(),
                    static_cast<unsigned long long>(worst->nodes), worst->ms);
    std::printf("\n");
    // An empty folder also returns 1, since nothing was proven.
    return failed == 0 && !entries.empty() ? 0 : 1;
}

} // namespace LevelGen
