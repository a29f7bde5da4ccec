/*
 * Converts between a level record and its encrypted file bytes. Writing goes record, JSON,
 * encryption, file; reading takes bytes already in memory back through decryption and parsing.
 * Both directions must keep the same order and the same CryptoUtility pair, or written files stop
 * being readable.
 */
#include "GameScripts/Utilities/LevelUtilities.h"

#include "GameScripts/Utilities/CryptoUtility.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Tools/IOHelper.h"
#include "LumoFramework/Scripts/Tools/JsonHelper.h"

namespace GameScripts::Core::Utilities
{

bool LevelUtilities::WriteLevelFile(const Model::LevelInfo& level, const std::string& file)
{
    const std::string json = Lumo::JsonHelper::ToJson(level);
    std::optional<std::vector<std::uint8_t>> bytes = CryptoUtility::EncryptLevel(json);
    // Returning before the write leaves a file already at that path untouched.
    if (!bytes)
    {
        Lumo::Log::e("[LevelUtilities] cannot encrypt level " + std::to_string(level.level));
        return false;
    }
    return Lumo::IOHelper::WriteFile(file, std::span<const std::uint8_t>(*bytes));
}

std::optional<Model::LevelInfo> LevelUtilities::DecryptLevelData(const std::vector<std::uint8_t>& bytes)
{
    std::optional<std::string> json = CryptoUtility::DecryptLevel(bytes);
    if (!json)
        return std::nullopt;
    return Lumo::JsonHelper::ToObject<Model::LevelInfo>(*json);
}

} // namespace GameScripts::Core::Utilities
