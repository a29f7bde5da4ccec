#pragma once
// Packing and unpacking of zip archives (libzip), with an optional password.
//
// Decisions:
// - Every unpack entry point refuses an entry whose name is absolute (a leading separator or a drive letter),
//   holds a ".." part, or, combined with the target folder and normalised, does not lie below that folder (compared
//   with a trailing separator, so "Scenes2" is not inside "Scenes"); such an entry is skipped with a warning line and
//   the others are written. "\" counts as a separator in entry names.
// - Passwords are encrypted with the zip format's AES-256 extension; unpacking also reads the traditional
//   encryption. A wrong password, a damaged archive or a file that cannot be written throws ZipError; files written
//   before the failure stay (callers that need all or nothing unpack into a folder of their own first).
// - Entry names use "/" and are flagged as UTF-8; entries carry the local time of packing; level 9 deflate.
// Any thread; no shared state.
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Lumo
{

class ZipError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Hooks of one extraction: bytes of the current file processed so far and its size, each completed file.
struct ZipProgress
{
    std::function<void(int64_t processed, int64_t total)> onProcess;
    std::function<void()> onCompletedFile;
    bool createFolders = false; // also create the archive's (empty) folder entries
};

class ZipUtility
{
public:
    using Progress = ZipProgress;

    static void Unzip(std::span<const uint8_t> data, const std::string& extractToPath, const std::string& password,
                      const Progress& progress = {});
    static void Unzip(const std::string& zipPath, const std::string& extractToPath, const std::string& password,
                      const Progress& progress = {});
    static void Zip(const std::string& sourcePath, const std::string& zipPath, const std::string& password);

    // The number of entries of an archive file, and their names in archive order (folder entries included).
    static int64_t CountEntries(const std::string& zipPath);
    static std::vector<std::string> EntryNames(const std::string& zipPath);
    // The bytes of the first entry of an archive held in memory.
    static std::vector<uint8_t> ReadFirstEntry(std::span<const uint8_t> data);
    // Whether an entry named `name` may be written below `root`; the full target path when it may.
    static bool ResolveEntryPath(const std::string& root, const std::string& name, std::string& target);
};

} // namespace Lumo
