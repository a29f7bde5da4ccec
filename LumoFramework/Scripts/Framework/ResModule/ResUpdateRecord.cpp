/*
 * Keeps a text list of installed bundles and feeds it to the asset table. Append writes lines made
 * by Format, Load reads them back through Parse and settles repeated bundles, and
 * ModifyAssetDataTable passes on what the table lacks. ResUpdateInstaller puts the same lines into
 * its journal, so a change to the line form must suit both files.
 */
#include "LumoFramework/Scripts/Framework/ResModule/ResUpdateRecord.h"

#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/ResModule/AssetDataPackage.h"
#include "LumoFramework/Scripts/Framework/ResModule/AssetDataTable.h"
#include "LumoFramework/Scripts/Tools/IOHelper.h"
#include "LumoFramework/Scripts/Tools/PathHelper.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

namespace Lumo
{

namespace
{

template <typename T>
bool ParseNumber(std::string_view text, T& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text and fit the type, so "", "12a", " 12" and an overflowing
    // value fail.
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

std::optional<ResUpdateRecord::RecordCell> ResUpdateRecord::Parse(std::string_view line)
{
    const size_t sizeAt = line.rfind(':');
    // Colons are found from the right, each search starting just before the last hit:
    // "a:b:ff:7:90" gives the name "a:b", md5 "ff", buildTime 7 and fileSize 90. A search that
    // finds nothing passes npos along to md5At, so one test below covers all three.
    const size_t timeAt = sizeAt == std::string_view::npos || sizeAt == 0 ? sizeAt : line.rfind(':', sizeAt - 1);
    const size_t md5At = timeAt == std::string_view::npos || timeAt == 0 ? timeAt : line.rfind(':', timeAt - 1);
    if (md5At == std::string_view::npos)
        return std::nullopt;
    ResUpdateRecord::RecordCell cell;
    cell.name = std::string(line.substr(0, md5At));
    cell.md5 = std::string(line.substr(md5At + 1, timeAt - md5At - 1));
    if (!AssetDataPackage::IsValidBundleName(cell.name) || cell.md5.empty() ||
        !ParseNumber(line.substr(timeAt + 1, sizeAt - timeAt - 1), cell.buildTime) ||
        !ParseNumber(line.substr(sizeAt + 1), cell.fileSize))
        return std::nullopt;
    return cell;
}

std::string ResUpdateRecord::Format(const RecordCell& cell)
{
    // The newline is part of the result; Parse expects the line without it.
    return fmt::format("{0}:{1}:{2}:{3}\n", cell.name, cell.md5, cell.buildTime, cell.fileSize);
}

std::string ResUpdateRecord::recordPath()
{
    return PathHelper::persistentDataPath4Res() + kFileName;
}

std::vector<ResUpdateRecord::RecordCell> ResUpdateRecord::Load()
{
    std::vector<RecordCell> cells;
    // No record file simply means no recorded bundles, so this gives an empty list without a
    // warning.
    if (!IOHelper::IsFileExist(recordPath()))
        return cells;
    std::optional<std::string> text = IOHelper::ReadFile(recordPath());
    if (!text)
        return cells;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);)
    {
        if (line.empty())
            continue;
        std::optional<RecordCell> cell = Parse(line);
        if (!cell)
        {
            Log::w("[ResUpdateRecord] skipped a bad line of " + recordPath());
            continue;
        }
        // Erasing the older entry and adding the new one at the back makes the order follow the
        // last lines: a, b, a gives b, a.
        std::erase_if(cells, [&](const RecordCell& old) { return old.name == cell->name; });
        cells.push_back(std::move(*cell));
    }
    return cells;
}

bool ResUpdateRecord::Append(const std::vector<RecordCell>& cells)
{
    // Append mode creates the file when it is absent and otherwise writes after the existing
    // lines.
    std::ofstream out(recordPath(), std::ios::binary | std::ios::app);
    for (const RecordCell& cell : cells)
        out << Format(cell);
    // Flushed before the test so that a failure to write buffered lines also counts in the result.
    out.flush();
    if (!out)
    {
        Engine::Debug::LogError("[ResUpdateRecord] cannot write " + recordPath());
        return false;
    }
    return true;
}

void ResUpdateRecord::ModifyAssetDataTable(AssetDataTable& table)
{
    for (const RecordCell& cell : Load())
    {
        // A bundle the table already has keeps the table's own digest, size and build time, even
        // where the record differs.
        if (!table.GetABUnit(cell.name))
            table.AddAssetBundleName(cell.name, {}, cell.md5, cell.fileSize, cell.buildTime);
    }
}

} // namespace Lumo
