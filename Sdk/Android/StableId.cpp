/*
 * Makes, checks and stores one random id per path. Get answers from memory once m_Id is set;
 * before that it takes the file's text if IsValid accepts it, and otherwise stores a generated
 * one. The mutex is held throughout, so threads meeting at the first call get the same id.
 */
#include "Sdk/Android/StableId.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Guid.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <random>
#include <unistd.h>

namespace Sdk
{

namespace
{

constexpr std::size_t kMaxFileBytes = 128;

std::string ReadSmallFile(const std::string& path)
{
    // Reads at most 129 bytes however large the file is; a missing file reads as empty. Sixteen
    // digits and a line end, 17 bytes, are cut back to 16 and still count as valid.
    std::ifstream in(path, std::ios::binary);
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

bool WriteAtomically(const std::string& path, const std::string& text)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // fsync comes before the rename, so the final name is not given to text that has yet to reach
    // the disk.
    bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || std::rename(temp.c_str(), path.c_str()) != 0)
    {
        std::filesystem::remove(temp, error);
        return false;
    }
    return true;
}

bool IsLowerHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

} // namespace

std::string StableId::Generate(Form form)
{
    if (form == Form::Uuid)
        return Engine::NewGuid();
    std::random_device device;
    std::string id;
    // Eight bytes of two digits each make 16; the 02 pads, so 10 becomes "0a".
    for (int i = 0; i < 8; ++i)
        id += fmt::format("{:02x}", device() & 0xff);
    return id;
}

bool StableId::IsValid(const std::string& id, Form form)
{
    if (form == Form::Hex16)
        return id.size() == 16 && std::all_of(id.begin(), id.end(), IsLowerHex);
    if (id.size() != 36)
        return false;
    for (std::size_t i = 0; i < id.size(); ++i)
    {
        // The dashes of the 8-4-4-4-12 layout.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? id[i] != '-' : !IsLowerHex(id[i]))
            return false;
    }
    return true;
}

std::string StableId::Get()
{
    std::lock_guard lock(m_Mutex);
    if (!m_Id.empty())
        return m_Id;
    std::error_code error;
    if (std::filesystem::exists(m_Path, error))
    {
        std::string stored = ReadSmallFile(m_Path);
        if (IsValid(stored, m_Form))
            return m_Id = stored;
        Engine::Debug::LogWarning(fmt::format("[DeviceIdentity] {} holds no valid id; making a new one", m_Path));
    }
    // Set before the write, so a failed save still leaves one id for later calls.
    m_Id = Generate(m_Form);
    if (!WriteAtomically(m_Path, m_Id))
        Engine::Debug::LogWarning(fmt::format("[DeviceIdentity] could not save {}; the id lasts this run", m_Path));
    return m_Id;
}

} // namespace Sdk
