/*
 * Collects files into named bundles, then turns each non-empty bundle into a zip and records it in
 * a table. AddFolder and AddBundlesIn only fill m_Bundles; nothing reaches the disk until Write.
 * Write checks the names, zips each bundle, hashes the finished zip, works out its dependencies
 * from its JSON entries, and saves the table last. m_Bundles is an ordered map, so bundles are
 * processed in name order, whatever order they were added in.
 */
#include "BundlePacker.h"

#include "LumoFramework/Scripts/Framework/ResModule/AssetDataTable.h"
#include "LumoFramework/Scripts/Framework/ResModule/IRes.h"
#include "LumoFramework/Scripts/Tools/DateTime.h"
#include "LumoFramework/Scripts/Tools/EncryptUtil.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <zip.h>

namespace AssetPack
{

namespace fs = std::filesystem;

namespace
{

// 1980-01-01, the earliest time a zip entry can carry.
constexpr time_t kEntryTime = 315532800;

// Changes only ASCII A to Z, so the result does not depend on the locale and UTF-8 bytes pass
// through unchanged.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

std::string ShortName(const std::string& entryName)
{
    // "Sounds/click.loop.ogg" gives "click"; a segment without a dot is kept whole, because substr
    // accepts npos as its length.
    const size_t slash = entryName.find_last_of('/');
    const std::string segment = slash == std::string::npos ? entryName : entryName.substr(slash + 1);
    return segment.substr(0, segment.find('.'));
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Error(const std::string& message)
{
    std::fprintf(stderr, "assetpack: %s\n", message.c_str());
}

// Every string value of an "asset" member, at any depth.
void CollectAssetNames(const nlohmann::json& node, std::set<std::string>& out)
{
    if (node.is_object())
    {
        // The value is reduced like an entry name, so {"asset": "Art/Ace.png"} is stored as "ace".
        // The members are walked either way, so nested objects count too.
        auto asset = node.find("asset");
        if (asset != node.end() && asset->is_string())
            out.insert(Lower(ShortName(asset->get<std::string>())));
        for (const auto& member : node.items())
            CollectAssetNames(member.value(), out);
    }
    else if (node.is_array())
        for (const auto& element : node)
            CollectAssetNames(element, out);
}

} // namespace

bool BundlePacker::AddFolder(const std::string& bundle, const fs::path& folder)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
    {
        Error("no folder " + folder.string() + " for bundle '" + bundle + "'");
        return false;
    }
    // Creates the bundle even if no file follows, which is why later steps skip empty ones. A
    // second folder for the same bundle adds to its entries.
    std::vector<Entry>& entries = m_Bundles[bundle];
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    {
        // Hidden files (".gitkeep" keeps an empty folder in the repository) are not assets.
        if (!it->is_regular_file() || it->path().filename().string().starts_with("."))
            continue;
        const std::string name = fs::relative(it->path(), folder).generic_string();
        entries.push_back({it->path(), name, ShortName(name)});
    }
    if (ec)
    {
        Error("cannot list " + folder.string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool BundlePacker::AddBundlesIn(const fs::path& root)
{
    std::error_code ec;
    if (!fs::exists(root, ec))
        return true;
    bool ok = true;
    // AddFolder stands left of && so that it still runs after an earlier failure and the remaining
    // folders are checked too.
    for (const fs::directory_entry& child : fs::directory_iterator(root, ec))
        if (child.is_directory())
            ok = AddFolder(child.path().filename().string(), child.path()) && ok;
    return ok;
}

bool BundlePacker::CheckNames() const
{
    bool ok = true;
    std::map<std::string, std::string> owners; // name -> where it comes from
    // Claims a name for one file or bundle. The lower-cased form is the key, so "Logo" and "logo"
    // clash as well as breaking the case rule. The first owner stays, and later ones are reported
    // against it.
    auto claim = [&](const std::string& name, const std::string& where)
    {
        if (name != Lower(name))
        {
            Error("names in the bundle table must be lower case: '" + name + "' (" + where + ")");
            ok = false;
        }
        auto [found, inserted] = owners.emplace(Lower(name), where);
        if (!inserted)
        {
            Error("duplicate name '" + name + "' in the bundle table: " + found->second + " and " + where);
            ok = false;
        }
    };
    for (const auto& [bundle, entries] : m_Bundles)
    {
        if (entries.empty())
            continue;
        claim(bundle, "bundle " + bundle);
        for (const Entry& entry : entries)
        {
            if (entry.asset.empty())
            {
                Error("file without a name: " + entry.source.string());
                ok = false;
                continue;
            }
            claim(entry.asset, entry.source.string());
        }
    }
    return ok;
}

// Gathers the asset names used in the bundle's JSON, then picks the other bundles that own one.
// Stored assets are compared as they are, which works because Write runs CheckNames first. A name
// that no other bundle holds adds nothing.
std::vector<std::string> BundlePacker::Depends(const std::string& bundle) const
{
    std::set<std::string> named;
    for (const Entry& entry : m_Bundles.at(bundle))
    {
        if (!entry.name.ends_with(".json"))
            continue;
        // With exceptions off, a file that does not parse comes back discarded and adds no
        // dependencies.
        nlohmann::json document = nlohmann::json::parse(ReadAll(entry.source), nullptr, false);
        if (!document.is_discarded())
            CollectAssetNames(document, named);
    }
    std::set<std::string> depends;
    for (const auto& [other, entries] : m_Bundles)
    {
        if (other == bundle)
            continue;
        for (const Entry& entry : entries)
            if (named.count(entry.asset))
                depends.insert(other);
    }
    return {depends.begin(), depends.end()};
}

bool BundlePacker::WriteZip(const std::vector<Entry>& entries, const fs::path& path) const
{
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip)
    {
        Error("cannot create " + path.string());
        return false;
    }
    // Directory listing order is unspecified, so sorting a copy by entry name keeps the zip bytes
    // stable.
    std::vector<Entry> sorted = entries;
    std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    for (const Entry& entry : sorted)
    {
        // The source only refers to the file; libzip reads the data in zip_close, so the file must
        // stay in place until then.
        zip_source_t* source = zip_source_file(zip, entry.source.c_str(), 0, 0);
        zip_int64_t index = source ? zip_file_add(zip, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0)
        {
            // A successful add hands the source to the archive; after a failed one it still
            // belongs to this function.
            zip_source_free(source);
            Error("cannot add " + entry.source.string() + ": " + zip_strerror(zip));
            zip_discard(zip);
            return false;
        }
        // Otherwise libzip would store the source file's own modification time, and a fresh
        // checkout would change the digest.
        zip_file_set_mtime(zip, static_cast<zip_uint64_t>(index), kEntryTime, 0);
    }
    if (zip_close(zip) != 0)
    {
        Error("cannot write " + path.string() + ": " + zip_strerror(zip));
        zip_discard(zip);
        return false;
    }
    return true;
}

bool BundlePacker::Write(const fs::path& out)
{
    // Runs before anything is deleted, so a refused name leaves the previous output in place.
    if (!CheckNames())
        return false;
    std::error_code ec;
    fs::remove_all(out / kBundleFolder, ec);
    fs::remove_all(out / kTableFolder, ec);
    fs::create_directories(out / kBundleFolder, ec);
    if (ec)
    {
        Error("cannot create " + (out / kBundleFolder).string() + ": " + ec.message());
        return false;
    }

    const int64_t buildTime = Lumo::DateTime::Now().ticks();
    Lumo::AssetDataTable table;
    for (const auto& [bundle, entries] : m_Bundles)
    {
        if (entries.empty())
            continue;
        const fs::path file = out / kBundleFolder / bundle;
        if (!WriteZip(entries, file))
            return false;
        // Digest and size describe the zip itself, so it is read back only after WriteZip has
        // closed it.
        const std::string bytes = ReadAll(file);
        Lumo::AssetDataTable::PackagePtr package;
        const int index = table.AddAssetBundleName(bundle, Depends(bundle), Lumo::EncryptUtil::Md532(bytes),
                                                   static_cast<int32_t>(bytes.size()), buildTime, &package);
        for (const Entry& entry : entries)
            package->AddAssetData(Lumo::AssetData(entry.asset, index, Lumo::eResType::kABAsset));
    }
    // Waits until all bundles are in the table, since one may depend on another that comes later
    // in name order. The zips are already written by now, but no table is saved if there is a
    // cycle.
    if (!table.CheckCircleDepends())
    {
        Error("bundles depend on each other in a cycle (see the lines above)");
        return false;
    }
    const std::string tableFolder = (out / kTableFolder).string() + "/";
    for (const auto& package : table.allAssetDataPackages())
        if (!package->Save(tableFolder))
        {
            Error("cannot write the table of package '" + package->key() + "'");
            return false;
        }
    return true;
}

} // namespace AssetPack
