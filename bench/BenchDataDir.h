#pragma once
// A benchmark program's data folder, <tmp>/<prefix>_<pid>, emptied when made and removed when the program ends.
// Held in a function-local static made before the world that writes into it, so it is destroyed after that world.
#include <filesystem>
#include <string>
#include <unistd.h>

class BenchDataDir
{
public:
    explicit BenchDataDir(const std::string& prefix)
        : m_Path(std::filesystem::temp_directory_path() / (prefix + "_" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(m_Path);
        std::filesystem::create_directories(m_Path);
    }

    ~BenchDataDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }

    BenchDataDir(const BenchDataDir&) = delete;
    BenchDataDir& operator=(const BenchDataDir&) = delete;

    std::string string() const { return m_Path.string(); }

private:
    std::filesystem::path m_Path;
};
