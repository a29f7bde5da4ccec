/*
 * Reads and writes whole files and answers simple questions about paths. Text reading loads the
 * raw bytes, picks an encoding from the byte order mark and converts UTF-16 or UTF-32 to UTF-8.
 * Both write overloads end in one helper that logs a failure and returns false. Reading differs:
 * an empty path gives no value, but a file that cannot be opened throws, so callers of the read
 * methods must handle both.
 */
#include "LumoFramework/Scripts/Tools/IOHelper.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Utf8.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Lumo
{

namespace fs = std::filesystem;

namespace
{

// Joins `size` bytes into one number. Bytes 34 12 (hexadecimal) give 0x1234 in little-endian
// order, where the second is shifted by 8, and 0x3412 in big-endian order. The caller must ensure
// that at + size is within the data.
uint32_t Unit(const std::vector<uint8_t>& bytes, size_t at, size_t size, bool bigEndian)
{
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i)
    {
        const uint32_t byte = bytes[at + i];
        value |= byte << (8 * (bigEndian ? size - 1 - i : i));
    }
    return value;
}

std::string FromUtf16(const std::vector<uint8_t>& bytes, bool bigEndian)
{
    std::string out;
    // Starts after the two-byte mark; an odd byte left at the end is dropped.
    for (size_t at = 2; at + 1 < bytes.size(); at += 2)
    {
        char32_t cp = Unit(bytes, at, 2, bigEndian);
        if (cp >= 0xD800 && cp < 0xDC00 && at + 3 < bytes.size())
        {
            const char32_t low = Unit(bytes, at + 2, 2, bigEndian);
            if (low >= 0xDC00 && low < 0xE000)
            {
                // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + (0x3D <<
                // 10) + 0x200 = 0x1F600. The extra step of 2 keeps the low half from being read
                // again.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        // A surrogate still here has no partner and becomes the replacement character U+FFFD,
        // since UTF-8 cannot encode it. The unit after it is read on its own in the next round.
        Engine::AppendUtf8(out, cp >= 0xD800 && cp < 0xE000 ? 0xFFFD : cp);
    }
    return out;
}

// Starts after the four-byte mark and drops an incomplete last unit. Surrogates and values above
// 0x10FFFF become U+FFFD.
std::string FromUtf32(const std::vector<uint8_t>& bytes, bool bigEndian)
{
    std::string out;
    for (size_t at = 4; at + 3 < bytes.size(); at += 4)
    {
        const char32_t cp = Unit(bytes, at, 4, bigEndian);
        Engine::AppendUtf8(out, cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000) ? 0xFFFD : cp);
    }
    return out;
}

bool StartsWith(const std::vector<uint8_t>& bytes, std::initializer_list<uint8_t> mark)
{
    return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
}

std::vector<uint8_t> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw fs::filesystem_error("cannot open file", path, std::error_code(errno, std::generic_category()));
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw fs::filesystem_error("cannot read file", path, std::error_code(errno, std::generic_category()));
    return bytes;
}

// Opening truncates the file, so its old contents are gone even if the write then fails.
bool WriteAll(const std::string& path, const char* data, size_t size)
{
    // Cleared so that the message below cannot report an error left by an earlier call.
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out)
        out.write(data, static_cast<std::streamsize>(size));
    // Closing flushes the buffer, and a full disk may show only then, so the stream is tested
    // again afterwards.
    if (out)
        out.close();
    if (out)
        return true;
    const int error = errno;
    Log::e("write file error:" + std::string("Could not write '") + path +
           "': " + (error != 0 ? std::strerror(error) : "I/O error"));
    return false;
}

} // namespace

bool IOHelper::IsFileExist(const std::string& path)
{
    // The error_code overload turns a failed query into false instead of an exception.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool IOHelper::CheckDir(const std::string& path, bool create)
{
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return true;
    if (!create)
        return false;
    fs::create_directories(path, ec);
    // Asks again instead of using the result of create_directories, which is false when the
    // directory already exists, for instance because another process has just made it.
    return fs::is_directory(path, ec);
}

bool IOHelper::WriteFile(const std::string& path, std::string_view contents)
{
    return WriteAll(path, contents.data(), contents.size());
}

bool IOHelper::WriteFile(const std::string& path, std::span<const uint8_t> data)
{
    return WriteAll(path, reinterpret_cast<const char*>(data.data()), data.size());
}

std::optional<std::string> IOHelper::ReadFile(const std::string& path)
{
    if (path.empty())
    {
        Log::e("read file error:" + path + " is null");
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes = ReadAll(path);
    // The four-byte marks must be tested first: FF FE 00 00 also starts with the UTF-16 mark FF FE
    // and would otherwise be decoded as UTF-16.
    if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00}))
        return FromUtf32(bytes, false);
    if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF}))
        return FromUtf32(bytes, true);
    if (StartsWith(bytes, {0xFF, 0xFE}))
        return FromUtf16(bytes, false);
    if (StartsWith(bytes, {0xFE, 0xFF}))
        return FromUtf16(bytes, true);
    // Without a known mark the bytes are returned unchanged and are not checked for being valid
    // UTF-8.
    const size_t skip = StartsWith(bytes, {0xEF, 0xBB, 0xBF}) ? 3 : 0;
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(skip), bytes.end());
}

std::optional<std::vector<uint8_t>> IOHelper::ReadFileBytes(const std::string& path)
{
    if (path.empty())
    {
        Engine::Debug::LogError("read file error:" + path + " is null");
        return std::nullopt;
    }
    return ReadAll(path);
}

bool IOHelper::DeleteFile(const std::string& path)
{
    // A missing path or a directory gives false and nothing is removed.
    if (!IsFileExist(path))
        return false;
    std::error_code ec;
    fs::remove(path, ec);
    return true;
}

} // namespace Lumo
