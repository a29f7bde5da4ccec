// A preferences file as the store reads it at start, and the same bytes through the ciphers that guard stored
// values (the encrypted preferences and the encrypted JSON files): values or defaults, never a crash.
#include "Engine/Core/Application.h"
#include "Engine/Core/PlayerPrefs.h"
#include "FuzzSupport.h"
#include "GameScripts/Utilities/CryptoUtility.h"
#include "LumoFramework/Scripts/Tools/SerializeHelper.h"

#include <stdexcept>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::Application::SetPersistentDataPath(Fuzz::ScratchDir().string());
    Engine::Application::SetPackagePath(MAHJONG_ASSETS_DIR); // the cipher settings
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Engine::Debug::Capture quiet;
    Fuzz::WriteScratch("prefs.json", data, size);
    Engine::PlayerPrefs::DropCache();
    Engine::PlayerPrefs::HasKey("a");
    Engine::PlayerPrefs::GetInt("a");
    Engine::PlayerPrefs::GetFloat("a");
    Engine::PlayerPrefs::GetString("a");

    const std::string text(Fuzz::Text(data, size));
    CryptoUtility::DecryptString(text);
    CryptoUtility::DecryptLevel(std::vector<std::uint8_t>(data, data + size));
    try
    {
        Lumo::SerializeHelper::Decrypt(text);
    }
    catch (const std::runtime_error&) // its documented failure, caught by every caller
    {
    }
    return 0;
}
