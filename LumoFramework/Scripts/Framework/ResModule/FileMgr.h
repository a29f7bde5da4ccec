#pragma once
// Finds and opens files of the read-only package and of the data folder's resource folder ("Res/", where
// downloaded updates live).
//
// Decisions:
// - The desktop package is a folder (PathHelper::streamingAssetsPath), not an archive: its "entries" are the files
//   below it, named by their path relative to it and listed in sorted order, so every run sees the same order.
//   Paths handed out are plain file paths; nothing here opens an archive.
// - Read streams are std::ifstream in binary mode, owned by the caller.
// Main thread only.
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Lumo
{

class FileMgr : public TSingleton<FileMgr>
{
public:
    void OnSingletonInit() override;

    // Every package file whose relative path ends with `fileName`, as full paths, appended to `result`.
    void GetFileInInner(const std::string& fileName, std::vector<std::string>& result) const;
    // nullptr for an empty path or a missing file.
    std::unique_ptr<std::istream> OpenReadStream(const std::string& path) const;
    // The first search folder holding the file wins, then the package; "Can't Find File {0}" when neither has it.
    std::optional<std::vector<uint8_t>> ReadSync(const std::string& relativePath) const;
    bool FileExists(const std::string& relativePath) const;

private:
    std::optional<std::string> Locate(const std::string& relativePath) const;

    std::vector<std::string> m_SearchDirList;
    std::string m_StreamingAssetsPath;
};

} // namespace Lumo
