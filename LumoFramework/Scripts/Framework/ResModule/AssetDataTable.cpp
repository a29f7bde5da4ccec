/*
 * Keeps asset packages in two lists: the full one, and the active ones SetI18NRes picks for a
 * language. Asset, path and dependency lookups search the active list, while unit, package and
 * build operations use the full one. Loading or creating a package changes only the full list, so
 * SetI18NRes has to run afterwards before the active lookups can see it. For building,
 * AddAssetBundleName derives the package from the bundle's name and creates it when needed;
 * AddAssetData can then fill it and Save writes the full list.
 */
#include "LumoFramework/Scripts/Framework/ResModule/AssetDataTable.h"

#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Tools/DateTime.h"
#include "LumoFramework/Scripts/Tools/PathHelper.h"

#include <algorithm>
#include <fmt/format.h>
#include <functional>
#include <map>

namespace Lumo
{

namespace
{

std::string Join(const std::vector<std::string>& names)
{
    return fmt::format("{}", fmt::join(names, ","));
}

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

void AssetDataTable::Reset()
{
    // Packages are shared, so they are emptied as well as released; whoever still holds one sees
    // no units or assets.
    for (const PackagePtr& package : m_AllAssetDataPackages)
        package->Reset();
    m_ActiveAssetDataPackages.clear();
    m_AllAssetDataPackages.clear();
}

void AssetDataTable::LoadPackageFromFile(const std::string& path)
{
    if (path.empty())
        return;
    auto package = std::make_shared<AssetDataPackage>();
    if (!package->LoadFromFile(path))
        return;
    for (auto it = m_AllAssetDataPackages.rbegin(); it != m_AllAssetDataPackages.rend(); ++it)
    {
        if ((*it)->key() != package->key())
            continue;
        // An equal build time replaces the held package: with 100 held, 100 or 101 takes over and
        // 99 is dropped. The contents of the two are not merged.
        if ((*it)->buildTime() > package->buildTime())
            return;
        // base() of a reverse iterator points one element further on, so it is advanced first to
        // erase the element it refers to. The erase invalidates it, hence the break.
        m_AllAssetDataPackages.erase(std::next(it).base());
        break;
    }
    m_AllAssetDataPackages.push_back(std::move(package));
}

void AssetDataTable::SetI18NRes(const std::string& key)
{
    m_ActiveAssetDataPackages.clear();
    const std::string variant = "[" + key + "]";
    // Filling backwards here and searching backwards later cancel out: active lookups go through
    // the packages in the order of the full list, and the first match wins.
    for (auto it = m_AllAssetDataPackages.rbegin(); it != m_AllAssetDataPackages.rend(); ++it)
    {
        const std::string& packageKey = (*it)->key();
        // For "en", a key "res/i18res/[en]" stays and "res/i18res/[fr]" is left out; packages
        // without "i18res" in their key are active for every language.
        if (packageKey.find("i18res") != std::string::npos && packageKey.find(variant) == std::string::npos)
            continue;
        m_ActiveAssetDataPackages.push_back(*it);
    }
    Log::i("change i18n res:" + key);
}

std::optional<AssetData> AssetDataTable::GetAssetData(const std::string& assetName) const
{
    for (auto it = m_ActiveAssetDataPackages.rbegin(); it != m_ActiveAssetDataPackages.rend(); ++it)
        if (std::optional<AssetData> data = (*it)->GetAssetData(assetName))
            return data;
    return std::nullopt;
}

std::optional<std::string> AssetDataTable::GetAssetBundleName(const std::string& assetName, int index) const
{
    for (auto it = m_ActiveAssetDataPackages.rbegin(); it != m_ActiveAssetDataPackages.rend(); ++it)
        if (std::optional<std::string> name = (*it)->GetAssetBundleName(assetName, index))
            return name;
    Log::w(fmt::format("Failed GetAssetBundleName : {0} - Index:{1}", assetName, index));
    return std::nullopt;
}

// Returns the list stored with the bundle without following it further; an unknown bundle gives an
// empty list and no warning.
std::vector<std::string> AssetDataTable::GetAllDependenciesByUrl(const std::string& url) const
{
    const std::string name = PathHelper::AssetsBundlePath2Name(url);
    for (auto it = m_ActiveAssetDataPackages.rbegin(); it != m_ActiveAssetDataPackages.rend(); ++it)
        if (const ABUnit* unit = (*it)->GetABUnit(name))
            return unit->abDepends;
    return {};
}

// The record and its unit must come from the same package, since the index means nothing in
// another; an index without a unit moves the search on.
std::optional<std::string> AssetDataTable::GetAssetBundlePath(const std::string& assetName) const
{
    for (auto it = m_ActiveAssetDataPackages.rbegin(); it != m_ActiveAssetDataPackages.rend(); ++it)
        if (std::optional<AssetData> data = (*it)->GetAssetData(assetName))
            if (const ABUnit* unit = (*it)->UnitAt(data->assetBundleIndex()))
                return (*it)->folderPath() + unit->abName;
    Log::w("Failed GetAssetBundlePath : " + assetName);
    return std::nullopt;
}

std::optional<ABUnit> AssetDataTable::GetABUnit(const std::string& name) const
{
    for (auto it = m_AllAssetDataPackages.rbegin(); it != m_AllAssetDataPackages.rend(); ++it)
        if (const ABUnit* unit = (*it)->GetABUnit(name))
            return *unit;
    return std::nullopt;
}

// Nothing is merged: a bundle name present in two packages appears twice, the later package's unit
// first.
std::vector<ABUnit> AssetDataTable::GetAllABUnit() const
{
    std::vector<ABUnit> units;
    for (auto it = m_AllAssetDataPackages.rbegin(); it != m_AllAssetDataPackages.rend(); ++it)
        units.insert(units.end(), (*it)->abUnitArray().begin(), (*it)->abUnitArray().end());
    return units;
}

AssetDataTable::PackagePtr AssetDataTable::GetAssetDataPackage(const std::string& key) const
{
    for (auto it = m_AllAssetDataPackages.rbegin(); it != m_AllAssetDataPackages.rend(); ++it)
        if ((*it)->key() == key)
            return *it;
    return nullptr;
}

bool AssetDataTable::AddAssetData(const std::string& key, const AssetData& data)
{
    PackagePtr package = GetAssetDataPackage(key);
    if (!package)
    {
        Engine::Debug::LogError("Not Find Group:" + key);
        return false;
    }
    return package->AddAssetData(data);
}

// The index counts within the package handed back through the last argument, which is left
// untouched when an empty name or key gives -1.
int AssetDataTable::AddAssetBundleName(const std::string& name, const std::vector<std::string>& depends,
                                       const std::string& md5, int32_t fileSize, int64_t buildTime, PackagePtr* package)
{
    if (name.empty())
        return -1;
    std::string packagePath;
    const std::string key = GetPackageKeyFromABName(name, &packagePath);
    if (key.empty())
        return -1;
    PackagePtr found = GetAssetDataPackage(key);
    if (!found)
    {
        found = std::make_shared<AssetDataPackage>(key, packagePath, DateTime::Now().ticks());
        Log::Log_FrameWork("#Create Res Group:" + key);
        m_AllAssetDataPackages.push_back(found);
    }
    if (package)
        *package = found;
    return found->AddAssetBundleName(name, depends, md5, fileSize, buildTime);
}

void AssetDataTable::Save(const std::string& outFolder) const
{
    for (const PackagePtr& package : m_AllAssetDataPackages)
        package->Save(outFolder);
}

void AssetDataTable::Dump() const
{
    Log::i("#DUMP AssetDataTable BEGIN");
    for (const PackagePtr& package : m_AllAssetDataPackages)
        package->Dump();
    Log::i("#DUMP AssetDataTable END");
}

bool AssetDataTable::CheckCircleDepends() const
{
    std::map<std::string, std::vector<std::string>> depends;
    for (const PackagePtr& package : m_AllAssetDataPackages)
        for (const ABUnit& unit : package->abUnitArray())
            depends[unit.abName] = unit.abDepends;

    bool acyclic = true;
    for (const auto& [name, direct] : depends)
    {
        DependTree tree{name, {}, {}};
        // Walks the closure of `current`, with the chain of bundles that led to it in `parents`.
        std::function<void(const std::string&, std::vector<std::string>&)> grow =
            [&](const std::string& current, std::vector<std::string>& parents)
        {
            auto found = depends.find(current);
            if (found == depends.end())
                return;
            parents.push_back(current);
            for (const std::string& child : found->second)
            {
                // Only a return to the starting bundle is reported. If a needs b, b needs a, and c
                // needs a, the walks from a and b each log the loop, while the walk from c just
                // stops at the repeat.
                if (Contains(parents, child))
                {
                    if (child == name)
                    {
                        Engine::Debug::LogError("circle depend : " + current + " depend " + child +
                                                ",parent :" + Join(parents));
                        acyclic = false;
                    }
                    continue;
                }
                // Each bundle is expanded once per walk, which bounds the work when several
                // bundles share a dependency.
                if (!Contains(tree.childDepends, child))
                {
                    tree.childDepends.push_back(child);
                    grow(child, parents);
                }
            }
            // Keeps the chain to the current path, so two siblings needing the same bundle aren't
            // taken for a loop.
            parents.pop_back();
        };
        grow(name, tree.parentDepends);
        Log::i("depend name:" + name + ",tree:" + Join(tree.childDepends));
    }
    return acyclic;
}

std::string AssetDataTable::GetPackageKeyFromABName(const std::string& name, std::string* packagePath)
{
    std::string key;
    std::string path;
    const std::size_t slash = name.find('/');
    if (slash == std::string::npos)
        key = path = name;
    else
    {
        key = path = name.substr(0, slash);
        for (const std::string word : {"i18res", "subres"})
        {
            const std::size_t at = name.find(word);
            if (at == std::string::npos)
                continue;
            // "res/i18res/en/ui" splits into prefix "res/i18res/", with its slash, and folder
            // "en": key "res/i18res/[en]", path "res/i18res/en". With no folder after the word,
            // key and path stay the first component.
            const std::string prefix = name.substr(0, at + word.size() + 1);
            const std::string rest = name.substr(prefix.size());
            const std::string folder = rest.substr(0, rest.find('/'));
            if (!folder.empty())
            {
                key = prefix + "[" + folder + "]";
                path = prefix + folder;
            }
            // The first word found decides, so "subres" is only tried in names without "i18res".
            break;
        }
    }
    if (packagePath)
        *packagePath = path;
    return key;
}

} // namespace Lumo
