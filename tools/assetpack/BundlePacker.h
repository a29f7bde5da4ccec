#pragma once
// Turns source folders into asset bundles (zip files) and the bundle table that names their assets.
//
// Decisions:
// - A bundle is one folder: every file below it (hidden files aside) is an entry named by its path relative to
//   the folder; a folder without such files makes no bundle. Its
//   assets are named by the entry's short name: the last segment cut at its first dot ("UI/logopanel.template.json"
//   is "logopanel"), the name the table and the engine's bundle lookup use.
// - Bundle and asset names must be lower case (the table's lookups compare them as stored) and unique across the
//   whole table, bundle names included (a bundle is also an asset record of its package): anything else is
//   refused, naming the files involved.
// - A bundle needs the other bundles that hold assets its JSON files name with {"asset": "..."}.
// - Output is reproducible for the same input: entries sorted, fixed entry times, so a digest changes only when
//   the content does. The output folders are replaced as a whole, so a removed bundle disappears.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace AssetPack
{

class BundlePacker
{
public:
    static constexpr const char* kBundleFolder = "export_bundles";
    static constexpr const char* kTableFolder = "export_tables";

    // Adds every file below `folder` to `bundle`.
    bool AddFolder(const std::string& bundle, const std::filesystem::path& folder);
    // Adds each direct sub-folder of `root` as the bundle of its name.
    bool AddBundlesIn(const std::filesystem::path& root);
    // Writes <out>/export_bundles/<bundle> and the table files under <out>/export_tables/; false after printing
    // every problem found.
    bool Write(const std::filesystem::path& out);

private:
    struct Entry
    {
        std::filesystem::path source;
        std::string name;  // inside the zip
        std::string asset; // short name
    };

    bool CheckNames() const;
    std::vector<std::string> Depends(const std::string& bundle) const;
    bool WriteZip(const std::vector<Entry>& entries, const std::filesystem::path& path) const;

    std::map<std::string, std::vector<Entry>> m_Bundles;
};

} // namespace AssetPack
