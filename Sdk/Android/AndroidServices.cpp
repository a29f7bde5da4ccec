/*
 * Builds the state that one registration's classes share, and holds the context check for plug-in
 * methods. The id files and the reader's settings are derived from the configuration.
 */
#include "Sdk/Android/AndroidServices.h"

#include "Engine/Android/AndroidJavaException.h"

#include <filesystem>

namespace Sdk
{

namespace
{
std::string SdkFile(const std::string& dataDir, const char* name)
{
    return (std::filesystem::path(dataDir) / "sdk" / name).string();
}
} // namespace

// Members are initialised in declaration order, so config is filled first; the later ones read the
// member, since the parameter has been moved from.
AndroidServices::AndroidServices(AndroidDeviceConfig deviceConfig)
    : config(std::move(deviceConfig)),
      deviceId(std::make_shared<StableId>(SdkFile(config.dataDir, "device_id"), StableId::Form::Hex16)),
      advertisingId(std::make_shared<StableId>(SdkFile(config.dataDir, "advertising_id"), StableId::Form::Uuid)),
      advertisingIdReader(advertisingId, config.limitAdTracking, std::chrono::milliseconds(config.advertisingIdDelayMs))
{
}

void RequireContext(const Engine::JavaArgs& args, const char* method)
{
    if (args.empty() || args[0].isNull())
        throw Engine::AndroidJavaException::NullPointer(std::string(method) + ": context is null");
}

} // namespace Sdk
