#pragma once
// Digests, keyed digests, AES ciphers and byte/text encodings over OpenSSL's libcrypto. Texts are UTF-8.
//
// Decisions:
// - Hexadecimal digests and cipher texts are upper case, two digits per byte.
// - Cipher failures (bad Base64 or hexadecimal, a key text too short for its key, wrong padding) throw
//   std::runtime_error; the serialisation helper catches them at its boundary.
// - The text forms of Base64 use one encoding, UTF-8, which is also this platform's default text encoding.
// - Left out, having no user: DES (a legacy cipher outside OpenSSL's default provider) and encoding-object
//   conversions.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Lumo
{

class EncryptUtil
{
public:
    using Bytes = std::vector<uint8_t>;

    static std::string Md532(std::string_view value);
    // Digest of value + "『" + salt + "』".
    static std::string Md532(std::string_view value, std::string_view salt);
    // The MD5 of a file's bytes, read in blocks (large downloads are never held in memory); empty when the file
    // cannot be read.
    static std::string Md532File(const std::string& path);
    static std::string Sha1(std::string_view value);
    static std::string Sha256(std::string_view value);
    static std::string Sha512(std::string_view value);

    static std::string HmacSha1(std::string_view value, std::string_view keyVal);
    static std::string HmacSha256(std::string_view value, std::string_view keyVal);
    static std::string HmacSha384(std::string_view value, std::string_view keyVal);
    static std::string HmacSha512(std::string_view value, std::string_view keyVal);
    static std::string HmacMd5(std::string_view value, std::string_view keyVal);

    // AES-128-CBC, PKCS#7, Base64. Key and vector: Base64 of the text's bytes, first 16 characters, upper-cased.
    static std::string AesStr(std::string_view value, std::string_view keyVal, std::string_view ivVal);
    static std::string UnAesStr(std::string_view value, std::string_view keyVal, std::string_view ivVal);

    // AES-256-CBC, PKCS#7. Key: the text padded with blanks to 32 characters, first 32 bytes; vector likewise 16.
    static Bytes AesByte(std::span<const uint8_t> data, std::string_view keyVal, std::string_view ivVal);
    static Bytes UnAesByte(std::span<const uint8_t> data, std::string_view keyVal, std::string_view ivVal);

    // AES-128-ECB, PKCS#7, upper-case hexadecimal; key: the first 16 bytes of the key text. ECB takes no vector.
    static std::string AesStr_EPHU(std::string_view text, std::string_view key, std::string_view iv);
    static std::string UnAesStr_EPHU(std::string_view data, std::string_view keyVal, std::string_view iv);

    static std::string Base64(std::string_view value);
    static std::string UnBase64(std::string_view value);
    static std::string Base64Encrypt(std::string_view value) { return Base64(value); }
    static std::string Base64Decrypt(std::string_view value) { return UnBase64(value); }
    static std::string Base64Bytes(std::span<const uint8_t> data);
    // Standard alphabet; blanks and line breaks are skipped.
    static Bytes UnBase64Bytes(std::string_view text);

    static std::string ToHexString(std::span<const uint8_t> data);
    // Blanks are ignored; an odd digit count or a non-hexadecimal character throws.
    static Bytes StrToHexByte(std::string_view hexString);
    static Bytes Str2Bytes(std::string_view str);
    // Each byte formatted by a numeric format "X", "x" or "D" with an optional minimum digit count ("X2").
    static std::string Bytes2Str(std::span<const uint8_t> source, std::string_view formatStr);
};

} // namespace Lumo
