#pragma once
// File digests. Reading errors are not caught: they reach the caller as std::runtime_error.
#include <optional>
#include <string>

class FileUtility
{
public:
    // The MD5 of the file's bytes as 32 lower-case hexadecimal digits; nullopt when no such file exists.
    static std::optional<std::string> GetFileMD5(const std::string& filePath);
};
