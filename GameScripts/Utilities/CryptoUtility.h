#pragma once
// The cipher of saved values and level files: AES (128-bit for the game's 16-character keys) in ECB mode with
// PKCS7 padding, keyed by the UTF-8 bytes of the key text; saved values are additionally standard Base64
// ("+", "/", "=" fill, no line breaks). ECB has no IV, so equal values give equal texts.
// A fresh cipher context is made for every call (no shared state; any thread may call).
// The string form: nullopt for empty input, and DecryptString gives nullopt on any failure (not Base64, not whole
// blocks, bad padding, wrong key). The level form: EncryptLevel gives nullopt for empty input and throws on
// failure (a key of a length AES does not take); DecryptLevel gives nullopt on empty input or any failure.
#include "GameScripts/Data/Constants.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CryptoUtility
{
public:
    static std::optional<std::string> EncryptString(std::string_view data,
                                                    const std::string& key = Constants::CryptoKey());
    static std::optional<std::string> DecryptString(std::string_view data,
                                                    const std::string& key = Constants::CryptoKey());
    static std::optional<std::vector<std::uint8_t>> EncryptLevel(std::string_view data,
                                                                 const std::string& key = Constants::LevelCryptoKey());
    static std::optional<std::string> DecryptLevel(const std::vector<std::uint8_t>& data,
                                                   const std::string& key = Constants::LevelCryptoKey());

    static std::string ToBase64(const std::vector<std::uint8_t>& bytes);
    // nullopt unless `text` is canonical standard Base64 (length a multiple of 4, "=" only as the final fill).
    static std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text);
};
