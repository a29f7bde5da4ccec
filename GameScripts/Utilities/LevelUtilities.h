#pragma once
// The level tools' side of the level file format: a level file is the AES-ECB/PKCS7 encryption, under the level
// key, of the UTF-8 JSON text of one LevelInfo.
#include "GameScripts/Model/LevelInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace GameScripts::Core::Utilities
{

class LevelUtilities
{
public:
    // Writes the encrypted record to `file`, replacing it; false (after an error line) when it cannot be written.
    static bool WriteLevelFile(const Model::LevelInfo& level, const std::string& file);
    // The record as stored (`count` is left as the file has it); nullopt when the bytes do not decrypt or parse.
    static std::optional<Model::LevelInfo> DecryptLevelData(const std::vector<std::uint8_t>& bytes);
};

} // namespace GameScripts::Core::Utilities
