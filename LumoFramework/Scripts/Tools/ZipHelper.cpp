/*
 * Packs texts as gzip data in Base64 and unpacks them again, in memory or by rewriting a file in
 * place. Packing compresses first and encodes second, and unpacking runs the two steps in reverse.
 * The file methods pass the matching text method to one shared helper.
 */
#include "LumoFramework/Scripts/Tools/ZipHelper.h"

#include "LumoFramework/Scripts/Framework/App/TimeDebugger.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Tools/EncryptUtil.h"
#include "LumoFramework/Scripts/Tools/IOHelper.h"

#include <array>
#include <fmt/format.h>
#include <stdexcept>
#include <zlib.h>

namespace Lumo
{

namespace
{

constexpr int kGzipWindow = 15 + 16; // zlib's window bits plus 16 selects the gzip wrapper

std::string Gzip(const std::string& input)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip: cannot start the compressor");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = static_cast<uInt>(input.size());
    std::string output;
    std::array<char, 4096> buffer;
    int result = Z_OK;
    // All input is supplied up front with Z_FINISH, so Z_OK means only that the buffer filled up
    // and more output is waiting. Z_STREAM_END ends the loop on success.
    while (result == Z_OK)
    {
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = static_cast<uInt>(buffer.size());
        result = deflate(&stream, Z_FINISH);
        output.append(buffer.data(), buffer.size() - stream.avail_out);
    }
    // Released before the result is checked, so the throw below does not leak zlib's state.
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("gzip: compression failed");
    return output;
}

std::string Gunzip(const std::string& input)
{
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindow) != Z_OK)
        throw std::runtime_error("gzip: cannot start the decompressor");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = static_cast<uInt>(input.size());
    std::string output;
    std::array<char, 4096> buffer;
    int result = Z_OK;
    while (result == Z_OK)
    {
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = static_cast<uInt>(buffer.size());
        result = inflate(&stream, Z_NO_FLUSH);
        output.append(buffer.data(), buffer.size() - stream.avail_out);
        // Checked after each block, so the output passes the limit by at most one buffer before
        // the loop stops. Exactly the limit is still accepted.
        if (output.size() > ZipHelper::kMaxInflatedSize)
            result = Z_MEM_ERROR;
        else if (result == Z_BUF_ERROR && stream.avail_in == 0)
            result = Z_DATA_ERROR; // the data ended before the gzip trailer
    }
    inflateEnd(&stream);
    // Both the size limit and broken data end up here with the same message.
    if (result != Z_STREAM_END)
        throw std::runtime_error("gzip: the text is not complete gzip data");
    return output;
}

} // namespace

std::string ZipHelper::ZipStr(const std::string& str)
{
    Log::Log_FrameWork(fmt::format("zip before:{0}", str.size()));
    const std::string compressed = Gzip(str);
    Log::Log_FrameWork(fmt::format("zip end:{0}", compressed.size()));
    return EncryptUtil::Base64(compressed);
}

std::string ZipHelper::DeZipStr(const std::string& str)
{
    TimeDebugger timer;
    timer.StartRecord();
    // When decoding or decompressing throws, the cost line is not logged.
    std::string text = Gunzip(EncryptUtil::UnBase64(str));
    timer.ShowCostTime("dezip");
    return text;
}

namespace
{

// The whole file is read and converted before writing starts, so a failed conversion leaves it
// unchanged.
void ReplaceText(const std::string& path, std::string (*change)(const std::string&))
{
    std::optional<std::string> text = IOHelper::ReadFile(path);
    if (!text)
        throw std::runtime_error("cannot read " + path);
    if (!IOHelper::WriteFile(path, change(*text)))
        throw std::runtime_error("cannot write " + path);
}

} // namespace

// Does not detect packed content: a second call packs the file again and then needs two calls of
// DeZipFile.
void ZipHelper::ZipFile(const std::string& path)
{
    ReplaceText(path, &ZipStr);
}

void ZipHelper::DeZipFile(const std::string& path)
{
    ReplaceText(path, &DeZipStr);
}

} // namespace Lumo
