// Level records: the input as a level file's plain text (encrypted under the level key, then read back as the
// game reads a level file) and as raw file bytes, then as the saved level and board caches. Whatever reads must
// pass or fail its check with a reason; nothing may crash.
#include "Engine/Core/Application.h"
#include "FuzzSupport.h"
#include "GameScripts/Utilities/CryptoUtility.h"
#include "GameScripts/Utilities/LevelCheck.h"
#include "GameScripts/Utilities/LevelUtilities.h"
#include "LumoFramework/Scripts/Tools/JsonHelper.h"

using GameScripts::Core::Utilities::LevelCheck;
using GameScripts::Core::Utilities::LevelUtilities;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::Application::SetPackagePath(MAHJONG_ASSETS_DIR); // the level key
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Engine::Debug::Capture quiet;
    const std::string_view text = Fuzz::Text(data, size);
    if (std::optional<std::vector<std::uint8_t>> file = CryptoUtility::EncryptLevel(text))
        if (std::optional<GameScripts::Model::LevelInfo> level = LevelUtilities::DecryptLevelData(*file))
            LevelCheck::CheckLevel(*level, 1);
    LevelUtilities::DecryptLevelData(std::vector<std::uint8_t>(data, data + size));
    if (auto cache = Lumo::JsonHelper::ToObject<GameScripts::Model::LevelCache>(text))
        LevelCheck::CheckLevelCache(*cache);
    if (auto board = Lumo::JsonHelper::ToObject<GameScripts::Model::BoardCache>(text))
        LevelCheck::CheckBoardCache(*board);
    return 0;
}
