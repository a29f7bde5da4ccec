#pragma once
// Whole-file reads and writes with the framework's error lines.
//
// Decisions:
// - WriteFile reports whether the file was written (the error line is still logged on failure), so a caller
//   never reports a failed save as a success.
// - ReadFile and ReadFileBytes return nullopt for an empty path; a missing or unreadable file throws
//   std::filesystem::filesystem_error, so callers test for the file first.
// - ReadFile decodes UTF-8 and, after a byte-order mark, UTF-16 or UTF-32 into UTF-8 (the mark is dropped).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Lumo
{

class IOHelper
{
public:
    static bool IsFileExist(const std::string& path);
    static bool CheckDir(const std::string& path, bool create);
    // UTF-8 without a byte-order mark, replacing the file.
    static bool WriteFile(const std::string& path, std::string_view contents);
    static bool WriteFile(const std::string& path, std::span<const uint8_t> data);
    static std::optional<std::string> ReadFile(const std::string& path);
    static std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path);
    // Whether the file existed.
    static bool DeleteFile(const std::string& path);
};

} // namespace Lumo
