/*
 * Resolves relative names to files, looking in the search folders before the package folder.
 * OnSingletonInit has to run first, since it fills the two locations that the lookups read.
 * ReadSync and FileExists share Locate and so agree on which copy counts, while OpenReadStream
 * takes a path as it stands and searches nothing.
 */
#include "LumoFramework/Scripts/Framework/ResModule/FileMgr.h"

#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Tools/IOHelper.h"
#include "LumoFramework/Scripts/Tools/PathHelper.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>

namespace Lumo
{

namespace fs = std::filesystem;

void FileMgr::OnSingletonInit()
{
    m_SearchDirList = {PathHelper::persistentDataPath4Res()};
    m_StreamingAssetsPath = PathHelper::streamingAssetsPath();
}

// The match is a plain suffix test on the whole path, so "b.txt" finds both "x/b.txt" and
// "x/ab.txt". An iteration error ends the walk and keeps what was found until then; a missing
// folder adds nothing.
void FileMgr::GetFileInInner(const std::string& fileName, std::vector<std::string>& result) const
{
    std::vector<std::string> found;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(m_StreamingAssetsPath, ec), end; !ec && it != end; it.increment(ec))
    {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && it->path().generic_string().ends_with(fileName))
            found.push_back(it->path().generic_string());
    }
    // Directory iteration has no defined order. Only the new matches are sorted, so entries
    // already in `result` keep their places.
    std::sort(found.begin(), found.end());
    result.insert(result.end(), found.begin(), found.end());
}

std::unique_ptr<std::istream> FileMgr::OpenReadStream(const std::string& path) const
{
    if (path.empty() || !IOHelper::IsFileExist(path))
        return nullptr;
    auto stream = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*stream)
        return nullptr;
    return stream;
}

std::optional<std::vector<uint8_t>> FileMgr::ReadSync(const std::string& relativePath) const
{
    if (std::optional<std::string> path = Locate(relativePath))
    {
        // A located file that cannot be read ends in nullopt after the exception is logged; the
        // package copy is not tried instead.
        try
        {
            return IOHelper::ReadFileBytes(*path);
        }
        catch (const std::exception& e)
        {
            Engine::Debug::LogException(e);
            return std::nullopt;
        }
    }
    Engine::Debug::LogError(fmt::format("Can't Find File {0}", relativePath));
    return std::nullopt;
}

bool FileMgr::FileExists(const std::string& relativePath) const
{
    return Locate(relativePath).has_value();
}

std::optional<std::string> FileMgr::Locate(const std::string& relativePath) const
{
    for (const std::string& folder : m_SearchDirList)
    {
        const std::string path = fmt::format("{0}/{1}", folder, relativePath);
        if (IOHelper::IsFileExist(path))
            return path;
    }
    // Joined without a separator, unlike the search folders above, so the slash has to come from
    // one of the two parts.
    const std::string inner = m_StreamingAssetsPath + relativePath;
    if (IOHelper::IsFileExist(inner))
        return inner;
    return std::nullopt;
}

} // namespace Lumo
