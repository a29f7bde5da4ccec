/*
 * Hashes, keyed hashes, AES encryption and the text encodings around them, built on OpenSSL's EVP
 * and HMAC functions. The public methods are mostly thin: they pick an algorithm, bring key and IV
 * text into the required length, call one shared helper, and turn the bytes into hexadecimal,
 * Base64 or plain text. The AES pairs differ in mode, key form and output encoding, so data must
 * be decrypted by the counterpart of the method that encrypted it. Failures throw, except in the
 * file hash, which returns an empty string.
 */
#include "LumoFramework/Scripts/Tools/EncryptUtil.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fmt/format.h>
#include <fstream>
#include <memory>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <stdexcept>
#include <vector>

namespace Lumo
{

namespace
{

using Bytes = EncryptUtil::Bytes;

// A character's position is its 6-bit value; encoding indexes this table and decoding searches it,
// so the order must not change.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// A view without a copy: the text must outlive the returned span.
std::span<const uint8_t> AsBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string AsText(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// OpenSSL reports the digest's real length, and that many bytes become upper-case hexadecimal: 16
// bytes for MD5 give 32 characters.
std::string Digest(const EVP_MD* md, std::string_view value)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(value.data(), value.size(), out, &length, md, nullptr) != 1)
        throw std::runtime_error("digest failed");
    return EncryptUtil::ToHexString({out, length});
}

std::string Hmac(const EVP_MD* md, std::string_view value, std::string_view key)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // HMAC signals failure with a null pointer, unlike the EVP calls, which return 1 on success.
    if (!HMAC(md, key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(value.data()),
              value.size(), out, &length))
        throw std::runtime_error("keyed digest failed");
    return EncryptUtil::ToHexString({out, length});
}

// Runs a whole message through one cipher in either direction. OpenSSL reads as many key and IV
// bytes as the cipher needs without knowing the vectors' sizes, so callers must supply exactly
// those lengths; an empty IV is passed as null, for modes without one.
Bytes Cipher(const EVP_CIPHER* cipher, bool encrypt, std::span<const uint8_t> data, const Bytes& key, const Bytes& iv)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.empty() ? nullptr : iv.data(),
                                      encrypt ? 1 : 0) != 1)
        throw std::runtime_error("cipher set-up failed");
    // Padding can add up to one block: 16 bytes encrypt to 32, so the buffer is one block longer
    // than the input.
    Bytes out(data.size() + static_cast<size_t>(EVP_CIPHER_block_size(cipher)));
    int written = 0;
    int finalWritten = 0;
    // Update writes the complete blocks and Final appends the rest behind them. For 20 bytes, each
    // of the two writes 16. When decrypting, Final also checks and removes the padding, so a wrong
    // key usually shows up here.
    if (EVP_CipherUpdate(context.get(), out.data(), &written, data.data(), static_cast<int>(data.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out.data() + written, &finalWritten) != 1)
        throw std::runtime_error(encrypt ? "encryption failed" : "Padding is invalid and cannot be removed.");
    // Cuts the buffer to the bytes produced; without this, leftover zeros would follow the result.
    out.resize(static_cast<size_t>(written + finalWritten));
    return out;
}

// The JSON file cipher's key form: Base64 of the text's bytes, first 16 characters, upper-cased.
Bytes TextKey(std::string_view text)
{
    std::string encoded = EncryptUtil::Base64(text);
    // Ten bytes of text are the minimum: nine encode to 12 characters, ten to 16 including the two
    // padding signs.
    if (encoded.size() < 16)
        throw std::invalid_argument("key text too short: its Base64 form has fewer than 16 characters");
    encoded.resize(16);
    // The upper-casing is part of the key; without it, data encrypted earlier would no longer
    // decrypt. The cast to unsigned char is needed because toupper is undefined for negative
    // values.
    std::transform(encoded.begin(), encoded.end(), encoded.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    return Bytes(encoded.begin(), encoded.end());
}

// The text padded with blanks to `characters` code points, cut to `characters` bytes.
Bytes PaddedKey(std::string_view text, size_t characters)
{
    // Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), which gives the
    // number of code points.
    const size_t codePoints = static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    std::string padded(text);
    if (codePoints < characters)
        padded.append(characters - codePoints, ' ');
    // This can shorten but never lengthen, since a text has at least as many bytes as code points.
    // Four code points in 5 bytes, padded for 16, get 12 blanks, making 17 bytes, and the last
    // blank is cut.
    padded.resize(characters);
    return Bytes(padded.begin(), padded.end());
}

// Unlike PaddedKey, a short text is refused instead of filled up; bytes beyond `count` are
// ignored.
Bytes FirstBytes(std::string_view text, size_t count)
{
    if (text.size() < count)
        throw std::invalid_argument("key text too short");
    return Bytes(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(count));
}

// The padding sign is not in the alphabet and gives -1, so one in the middle of a text is rejected
// by the decoder.
int Base64Value(char c)
{
    const size_t index = kAlphabet.find(c);
    return index == std::string_view::npos ? -1 : static_cast<int>(index);
}

} // namespace

std::string EncryptUtil::Md532(std::string_view value)
{
    return Digest(EVP_md5(), value);
}

std::string EncryptUtil::Md532(std::string_view value, std::string_view salt)
{
    // The brackets around the salt are part of the hashed text, as their encoded bytes; changing
    // them or this source file's encoding changes the hash.
    return Md532(fmt::format("{}『{}』", value, salt));
}

// Hashes the file in blocks, so its size does not matter for memory. An empty result means the
// file could not be opened or read, or the digest failed; an empty file still gives a regular
// hash.
std::string EncryptUtil::Md532File(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "";
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1)
        return "";
    std::vector<char> block(64 * 1024);
    while (in)
    {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        // The last read normally comes up short and sets the stream's fail state, yet gcount still
        // tells how much arrived. A 100 KiB file gives 64 KiB, then 36 KiB, and the loop ends.
        if (in.gcount() > 0 && EVP_DigestUpdate(context.get(), block.data(), static_cast<size_t>(in.gcount())) != 1)
            return "";
    }
    // End of file also stops the loop, so bad() is what tells a read error from a normal end.
    if (in.bad())
        return "";
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), out, &length) != 1)
        return "";
    return ToHexString({out, length});
}

std::string EncryptUtil::Sha1(std::string_view value)
{
    return Digest(EVP_sha1(), value);
}

std::string EncryptUtil::Sha256(std::string_view value)
{
    return Digest(EVP_sha256(), value);
}

std::string EncryptUtil::Sha512(std::string_view value)
{
    return Digest(EVP_sha512(), value);
}

std::string EncryptUtil::HmacSha1(std::string_view value, std::string_view keyVal)
{
    return Hmac(EVP_sha1(), value, keyVal);
}

std::string EncryptUtil::HmacSha256(std::string_view value, std::string_view keyVal)
{
    return Hmac(EVP_sha256(), value, keyVal);
}

std::string EncryptUtil::HmacSha384(std::string_view value, std::string_view keyVal)
{
    return Hmac(EVP_sha384(), value, keyVal);
}

std::string EncryptUtil::HmacSha512(std::string_view value, std::string_view keyVal)
{
    return Hmac(EVP_sha512(), value, keyVal);
}

std::string EncryptUtil::HmacMd5(std::string_view value, std::string_view keyVal)
{
    return Hmac(EVP_md5(), value, keyVal);
}

std::string EncryptUtil::AesStr(std::string_view value, std::string_view keyVal, std::string_view ivVal)
{
    // Both the key and the IV go through TextKey, whose 16 bytes fit the 128-bit key and the AES
    // block.
    return Base64Bytes(Cipher(EVP_aes_128_cbc(), true, AsBytes(value), TextKey(keyVal), TextKey(ivVal)));
}

std::string EncryptUtil::UnAesStr(std::string_view value, std::string_view keyVal, std::string_view ivVal)
{
    return AsText(Cipher(EVP_aes_128_cbc(), false, UnBase64Bytes(value), TextKey(keyVal), TextKey(ivVal)));
}

Bytes EncryptUtil::AesByte(std::span<const uint8_t> data, std::string_view keyVal, std::string_view ivVal)
{
    // 32 bytes make the 256-bit key and 16 the IV, which is the AES block size in every key
    // length.
    return Cipher(EVP_aes_256_cbc(), true, data, PaddedKey(keyVal, 32), PaddedKey(ivVal, 16));
}

Bytes EncryptUtil::UnAesByte(std::span<const uint8_t> data, std::string_view keyVal, std::string_view ivVal)
{
    return Cipher(EVP_aes_256_cbc(), false, data, PaddedKey(keyVal, 32), PaddedKey(ivVal, 16));
}

std::string EncryptUtil::AesStr_EPHU(std::string_view text, std::string_view key, std::string_view /*iv*/)
{
    // ECB mode takes no IV, so the parameter is ignored and an empty one goes to Cipher. The
    // result is hexadecimal, not Base64 as in AesStr.
    return ToHexString(Cipher(EVP_aes_128_ecb(), true, AsBytes(text), FirstBytes(key, 16), {}));
}

std::string EncryptUtil::UnAesStr_EPHU(std::string_view data, std::string_view keyVal, std::string_view /*iv*/)
{
    return AsText(Cipher(EVP_aes_128_ecb(), false, StrToHexByte(data), FirstBytes(keyVal, 16), {}));
}

std::string EncryptUtil::Base64(std::string_view value)
{
    return Base64Bytes(AsBytes(value));
}

std::string EncryptUtil::UnBase64(std::string_view value)
{
    return AsText(UnBase64Bytes(value));
}

std::string EncryptUtil::Base64Bytes(std::span<const uint8_t> data)
{
    std::string out;
    // Rounds up to whole groups of three: 4 bytes need 8 characters.
    out.reserve((data.size() + 2) / 3 * 4);
    for (size_t i = 0; i < data.size(); i += 3)
    {
        const size_t left = data.size() - i;
        // Packs up to three bytes into 24 bits, with zeros for those past the end. Bytes 77 and 97
        // give 0x4D6100, whose 6-bit parts 19, 22 and 4 become "TWE", followed by one padding
        // sign.
        const uint32_t chunk =
            static_cast<uint32_t>(data[i]) << 16 | (left > 1 ? data[i + 1] << 8 : 0) | (left > 2 ? data[i + 2] : 0);
        out += kAlphabet[chunk >> 18 & 63];
        out += kAlphabet[chunk >> 12 & 63];
        out += left > 1 ? kAlphabet[chunk >> 6 & 63] : '=';
        out += left > 2 ? kAlphabet[chunk & 63] : '=';
    }
    return out;
}

Bytes EncryptUtil::UnBase64Bytes(std::string_view text)
{
    std::string digits;
    digits.reserve(text.size());
    for (char c : text)
    {
        // Whitespace is dropped before the length check, so line-wrapped text decodes as well.
        if (!std::isspace(static_cast<unsigned char>(c)))
            digits += c;
    }
    if (digits.size() % 4 != 0)
        throw std::runtime_error("The input is not a valid Base-64 string: its length is not a multiple of 4.");
    const size_t padding = digits.ends_with("==") ? 2 : digits.ends_with('=') ? 1 : 0;
    Bytes out;
    out.reserve(digits.size() / 4 * 3);
    uint32_t chunk = 0;
    // Leaves out the padding, so an incomplete last group stays in `chunk` for the code after the
    // loop.
    for (size_t i = 0; i < digits.size() - padding; ++i)
    {
        const int value = Base64Value(digits[i]);
        if (value < 0)
            throw std::runtime_error("The input is not a valid Base-64 string: it contains a non-base 64 character.");
        chunk = chunk << 6 | static_cast<uint32_t>(value);
        if (i % 4 == 3)
        {
            out.push_back(static_cast<uint8_t>(chunk >> 16));
            out.push_back(static_cast<uint8_t>(chunk >> 8));
            out.push_back(static_cast<uint8_t>(chunk));
            chunk = 0;
        }
    }
    // With two padding signs, two digits left 12 bits, of which the low 4 are filler. With one,
    // three digits left 18 bits with 2 of filler: "TWE=" gives 79236, which shifts to 77 and 97.
    if (padding == 2)
        out.push_back(static_cast<uint8_t>(chunk >> 4));
    else if (padding == 1)
    {
        out.push_back(static_cast<uint8_t>(chunk >> 10));
        out.push_back(static_cast<uint8_t>(chunk >> 2));
    }
    return out;
}

std::string EncryptUtil::ToHexString(std::span<const uint8_t> data)
{
    // The fixed width of two keeps leading zeros (10 becomes "0A"), which StrToHexByte needs to
    // split the text into pairs.
    return Bytes2Str(data, "X2");
}

Bytes EncryptUtil::StrToHexByte(std::string_view hexString)
{
    std::string digits;
    for (char c : hexString)
    {
        // Blanks may separate the digits; other whitespace stays in and fails as non-hexadecimal
        // below.
        if (c != ' ')
            digits += c;
    }
    if (digits.size() % 2 != 0)
        throw std::runtime_error("hexadecimal text has an odd number of digits");
    Bytes out(digits.size() / 2);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const char* begin = digits.data() + 2 * i;
        auto [ptr, ec] = std::from_chars(begin, begin + 2, out[i], 16);
        // The pointer check catches a pair that is only half valid: "1G" parses as 1 but stops
        // after one character. A "0x" prefix fails the same way.
        if (ec != std::errc() || ptr != begin + 2)
            throw std::runtime_error("hexadecimal text has a non-hexadecimal character");
    }
    return out;
}

Bytes EncryptUtil::Str2Bytes(std::string_view str)
{
    return Bytes(str.begin(), str.end());
}

// The format is one letter, X or x for hexadecimal and D or d for decimal, then an optional
// minimum width: 7 gives "07" with "X2" and "007" with "d3". Other letters, or text after the
// number, throw.
std::string EncryptUtil::Bytes2Str(std::span<const uint8_t> source, std::string_view formatStr)
{
    if (formatStr.empty() || std::string_view("XxDd").find(formatStr.front()) == std::string_view::npos)
        throw std::invalid_argument("unsupported byte format: " + std::string(formatStr));
    // Zero means no minimum, so without a width the values run together with no fixed length per
    // byte.
    int width = 0;
    if (formatStr.size() > 1)
    {
        auto [ptr, ec] = std::from_chars(formatStr.data() + 1, formatStr.data() + formatStr.size(), width);
        if (ec != std::errc() || ptr != formatStr.data() + formatStr.size())
            throw std::invalid_argument("unsupported byte format: " + std::string(formatStr));
    }
    const char kind = formatStr.front();
    std::string out;
    for (uint8_t byte : source)
    {
        if (kind == 'X')
            out += fmt::format("{:0{}X}", byte, width);
        else if (kind == 'x')
            out += fmt::format("{:0{}x}", byte, width);
        else
            out += fmt::format("{:0{}d}", byte, width);
    }
    return out;
}

} // namespace Lumo
