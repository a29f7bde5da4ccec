#pragma once
// Shared helpers of the fuzz targets. Each run logs under a Capture, so the engine's error lines stay off stderr
// and libFuzzer's own output stays readable.
#include "Engine/Core/Debug.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>

namespace Fuzz
{

inline std::string_view Text(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// This process's scratch folder, removed at exit.
inline const std::filesystem::path& ScratchDir()
{
    struct Dir
    {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("mahjong-fuzz-" + std::to_string(getpid()));
        Dir() { std::filesystem::create_directories(path); }
        ~Dir()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Dir dir;
    return dir.path;
}

// Writes the input to `name` in the scratch folder and returns the file's path.
inline std::string WriteScratch(const std::string& name, const uint8_t* data, size_t size)
{
    const std::filesystem::path path = ScratchDir() / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path.string();
}

} // namespace Fuzz
