#pragma once
// A fresh directory per test, removed when the test ends. ctest runs every test in its own process and in
// parallel, so the name carries the process id and the test's own name: no two tests ever share a file.
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace TestSupport
{

class TestDir
{
public:
    explicit TestDir(const std::string& prefix)
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = prefix + "-" + std::to_string(::getpid());
        if (info)
            name += std::string("-") + info->test_suite_name() + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        m_Path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(m_Path);
        std::filesystem::create_directories(m_Path);
    }

    ~TestDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }

    TestDir(const TestDir&) = delete;
    TestDir& operator=(const TestDir&) = delete;

    operator const std::filesystem::path&() const { return m_Path; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return m_Path / child; }
    std::string string() const { return m_Path.string(); }

private:
    std::filesystem::path m_Path;
};

} // namespace TestSupport
