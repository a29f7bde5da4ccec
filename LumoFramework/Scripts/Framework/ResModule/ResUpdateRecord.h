#pragma once
// The record of installed updates, "update_config.bin" in the data folder's resource folder: UTF-8 text, one line
// "{name}:{md5}:{buildTime}:{fileSize}\n" per bundle an update installed, appended in install order.
//
// Decisions:
// - A bundle name may itself hold ':', so a line is split at its last three colons. A line that does not parse, or
//   names an unsafe bundle (AssetDataPackage::IsValidBundleName), is skipped with a warning; the others stand.
// - Later lines win over earlier ones of the same bundle.
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Lumo
{

class AssetDataTable;

class ResUpdateRecord
{
public:
    static constexpr const char* kFileName = "update_config.bin";

    struct RecordCell
    {
        std::string name;
        std::string md5;
        int64_t buildTime = 0;
        int32_t fileSize = 0;
    };

    static std::string recordPath();
    static std::string Format(const RecordCell& cell);
    static std::optional<RecordCell> Parse(std::string_view line);
    // Every valid line of the record, the last one of each bundle only, in the order of those lines.
    static std::vector<RecordCell> Load();
    static bool Append(const std::vector<RecordCell>& cells);
    // Adds each recorded bundle that `table` does not know yet (AssetDataTable::AddAssetBundleName).
    static void ModifyAssetDataTable(AssetDataTable& table);
};

} // namespace Lumo
