/*
 * Stores and loads record graphs through the binary writer and reader, and encrypts or decrypts
 * strings with two values from the build settings. Both directions hold the complete byte image in
 * memory between the file and the conversion. Failures surface differently: saving returns false
 * for an empty path and throws when the file cannot be opened or written, while a graph that
 * cannot be parsed on loading is logged and gives nullopt.
 */
#include "LumoFramework/Scripts/Tools/SerializeHelper.h"

#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Framework/App/BuildSettings.h"
#include "LumoFramework/Scripts/Tools/EncryptUtil.h"
#include "LumoFramework/Scripts/Tools/Serialization/BinaryGraphReader.h"
#include "LumoFramework/Scripts/Tools/Serialization/BinaryGraphWriter.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace Lumo
{

namespace
{

// A missing and an empty setting are treated alike; the exception passes through Encrypt and
// Decrypt to their caller.
std::string Setting(const char* key)
{
    std::optional<std::string> value = BuildSettings::Get(SerializeHelper::kSettingsSection, key);
    if (!value || value->empty())
        throw std::runtime_error(std::string("build setting ") + SerializeHelper::kSettingsSection + "." + key +
                                 " is missing");
    return *value;
}

std::vector<uint8_t> ReadStream(std::istream& stream)
{
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad())
        throw std::runtime_error("the stream could not be read");
    return bytes;
}

} // namespace

std::string SerializeHelper::Encrypt(const std::string& text)
{
    return EncryptUtil::AesStr(text, Setting(kKeySetting), Setting(kIvSetting));
}

std::string SerializeHelper::Decrypt(const std::string& text)
{
    return EncryptUtil::UnAesStr(text, Setting(kKeySetting), Setting(kIvSetting));
}

bool SerializeHelper::SerializeBinary(const std::string& path, const BinaryGraphRoot& obj)
{
    if (path.empty())
    {
        Log::e("SerializeBinary Without Valid Path.");
        return false;
    }
    // Built before the file is opened, because opening truncates it: an exception thrown here
    // leaves the earlier content in place.
    const std::vector<uint8_t> bytes = BinaryGraphWriter::Write(obj);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::filesystem::filesystem_error("cannot open file for writing", path,
                                                std::error_code(errno, std::generic_category()));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered bytes, so a write error may show only now; the test below covers
    // both the write and the close.
    out.close();
    if (!out)
        throw std::filesystem::filesystem_error("cannot write file", path,
                                                std::error_code(errno, std::generic_category()));
    return true;
}

std::optional<BinaryGraphRoot> SerializeHelper::DeserializeBinary(std::unique_ptr<std::istream> stream)
{
    std::optional<BinaryGraphRoot> graph;
    // A null stream skips the read and ends in the same warning and nullopt as a failed parse.
    if (stream)
    {
        try
        {
            const std::vector<uint8_t> bytes = ReadStream(*stream);
            // The bytes are already copied, so the stream is released before parsing starts.
            stream.reset();
            graph = BinaryGraphReader::Read(bytes);
        }
        catch (const std::exception& e)
        {
            Engine::Debug::LogException(e);
        }
    }
    if (!graph)
        Log::w("DeserializeBinary Failed!");
    return graph;
}

std::optional<BinaryGraphRoot> SerializeHelper::DeserializeBinary(const std::string& path)
{
    if (path.empty())
    {
        Log::w("DeserializeBinary Without Valid Path.");
        return std::nullopt;
    }
    if (!IOHelper::IsFileExist(path))
    {
        Log::w("DeserializeBinary File Not Exit.");
        return std::nullopt;
    }
    try
    {
        const std::optional<std::vector<uint8_t>> bytes = IOHelper::ReadFileBytes(path);
        return BinaryGraphReader::Read(*bytes);
    }
    catch (const std::exception& e)
    {
        // BinaryGraphError derives from std::runtime_error, so a malformed file ends here and its
        // description goes into the warning.
        Log::w(std::string("DeserializeBinary Failed:") + e.what());
        return std::nullopt;
    }
}

} // namespace Lumo
