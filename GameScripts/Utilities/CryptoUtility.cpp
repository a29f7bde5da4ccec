/*
 * Turns text into AES ciphertext and back, with a Base64 layer on top for the string form. Both
 * encrypting methods and both decrypting methods go through Run, which asks CipherFor for the AES
 * variant and makes a single pass over the whole input. The string form adds ToBase64 after
 * encryption and FromBase64 before decryption, while the level form passes raw bytes. Run reports
 * failure as nullopt; the encrypting callers turn that into an exception, and the decrypting
 * callers pass it on.
 */
#include "GameScripts/Utilities/CryptoUtility.h"

#include <memory>
#include <openssl/evp.h>
#include <stdexcept>

namespace
{

using Bytes = std::vector<std::uint8_t>;

// The key's length in bytes picks the AES variant: 16, 24 or 32. Any other length gives null,
// which Run reports as nullopt.
const EVP_CIPHER* CipherFor(const std::string& key)
{
    switch (key.size())
    {
    case 16:
        return EVP_aes_128_ecb();
    case 24:
        return EVP_aes_192_ecb();
    case 32:
        return EVP_aes_256_ecb();
    default:
        return nullptr;
    }
}

// AES-ECB with PKCS7 padding in one direction; nullopt on any failure.
std::optional<Bytes> Run(bool encrypt, const std::uint8_t* input, std::size_t size, const std::string& key)
{
    const EVP_CIPHER* cipher = CipherFor(key);
    // OpenSSL takes and returns lengths as int. The margin of 32 keeps both the cast of size and
    // the padded output length within int range.
    if (!cipher || size > static_cast<std::size_t>(INT32_MAX - 32))
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context ||
        EVP_CipherInit_ex(context.get(), cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()), nullptr,
                          encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes, so one spare block is enough: 16 bytes of text fill all 32 bytes
    // of the buffer.
    Bytes output(size + 16);
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input, static_cast<int>(size)) != 1 ||
        EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1)
        return std::nullopt;
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

const std::uint8_t* Data(std::string_view text)
{
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet: 'a' gives 26 and '0' gives 52. A character outside it, '=' included,
// gives -1.
int Sextet(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

std::string CryptoUtility::ToBase64(const Bytes& bytes)
{
    std::string text;
    // The division rounds up to whole groups of three bytes: 4 bytes need (4 + 2) / 3 * 4 = 8
    // characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3)
    {
        // Up to three bytes are packed into 24 bits and read out as four 6-bit indexes. The single
        // byte 0x4D gives indexes 19 and 16, then two fills: "TQ==".
        std::uint32_t group = std::uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            group |= std::uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            group |= bytes[i + 2];
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += i + 1 < bytes.size() ? kAlphabet[(group >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? kAlphabet[group & 63] : '=';
    }
    return text;
}

std::optional<Bytes> CryptoUtility::FromBase64(std::string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::size_t fill = 0;
    // At most two fills are counted, so a third '=' reaches Sextet and is refused there. Empty
    // text passes and gives empty bytes.
    while (fill < 2 && fill < text.size() && text[text.size() - 1 - fill] == '=')
        ++fill;
    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < text.size() - fill; ++i)
    {
        int value = Sextet(text[i]);
        if (value < 0)
            return std::nullopt;
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (i % 4 == 3)
        {
            bytes.push_back(static_cast<std::uint8_t>(group >> 16));
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
            bytes.push_back(static_cast<std::uint8_t>(group));
            group = 0;
        }
    }
    // A filled last group never reaches its fourth character, so its bytes are still waiting in
    // group. Two characters hold 12 bits with 4 spare: "TQ==" leaves 0x4D0, and the shift gives
    // 0x4D. Three characters hold 18 bits with 2 spare.
    if (fill == 2)
        bytes.push_back(static_cast<std::uint8_t>(group >> 4));
    else if (fill == 1)
    {
        bytes.push_back(static_cast<std::uint8_t>(group >> 10));
        bytes.push_back(static_cast<std::uint8_t>(group >> 2));
    }
    return bytes;
}

std::optional<std::string> CryptoUtility::EncryptString(std::string_view data, const std::string& key)
{
    if (data.empty())
        return std::nullopt;
    std::optional<Bytes> cipher = Run(true, Data(data), data.size(), key);
    // Empty input has already returned, so a failure throws and nullopt from this method means
    // only empty input.
    if (!cipher)
        throw std::invalid_argument("EncryptString: the key is not a valid AES key");
    return ToBase64(*cipher);
}

std::optional<std::string> CryptoUtility::DecryptString(std::string_view data, const std::string& key)
{
    if (data.empty())
        return std::nullopt;
    std::optional<Bytes> cipher = FromBase64(data);
    if (!cipher || cipher->empty() || cipher->size() % 16 != 0)
        return std::nullopt;
    std::optional<Bytes> plain = Run(false, cipher->data(), cipher->size(), key);
    if (!plain)
        return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

std::optional<Bytes> CryptoUtility::EncryptLevel(std::string_view data, const std::string& key)
{
    if (data.empty())
        return std::nullopt;
    std::optional<Bytes> cipher = Run(true, Data(data), data.size(), key);
    if (!cipher)
        throw std::invalid_argument("EncryptLevel: the key is not a valid AES key");
    return cipher;
}

std::optional<std::string> CryptoUtility::DecryptLevel(const Bytes& data, const std::string& key)
{
    if (data.empty() || data.size() % 16 != 0)
        return std::nullopt;
    std::optional<Bytes> plain = Run(false, data.data(), data.size(), key);
    if (!plain)
        return std::nullopt;
    return std::string(plain->begin(), plain->end());
}
