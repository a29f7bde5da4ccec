/*
 * Loads the build configuration once and hands its log mask to the logger. S() builds the object
 * through LoadInstance, stores it, registers its reset and only then applies the mask. ReadConfig
 * overwrites members one at a time on an object that already holds its defaults, so whatever is
 * absent or rejected simply stays as it was. Pointers from S() die when the world is reset, so
 * callers should ask again instead of keeping them.
 */
#include "LumoFramework/Scripts/Framework/App/AppConfig.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Resources/TextAsset.h"
#include "LumoFramework/Scripts/Framework/App/ProjectPathConfig.h"
#include "LumoFramework/Scripts/Tools/PathHelper.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <string>

namespace Lumo
{

namespace
{

std::string_view ModeText(AppConfig::APP_MODE mode)
{
    return mode == AppConfig::APP_MODE::DebugMode ? "DebugMode" : "ReleaseMode";
}

std::string_view DebugToolText(AppConfig::DebugTool_MODE mode)
{
    return mode == AppConfig::DebugTool_MODE::Open ? "Open" : "Off";
}

// A flag's name when the mask is exactly one named value, else its number.
std::string FlagText(Log::LogFlag flag)
{
    // Only exact values have a name here: a mask of 3 (Normal and Warning) matches no row and
    // prints as "3".
    static constexpr std::pair<int, const char*> kNames[] = {
        {0, "None"},        {1, "Normal"},         {2, "Warning"},       {4, "Error"},        {8, "Exception"},
        {16, "Editor"},     {32, "Android"},       {64, "SDK"},          {128, "SDK_ERROR"},  {256, "Net"},
        {512, "Net_ERROR"}, {1024, "AD"},          {2048, "AD_ERROR"},   {4096, "Framework"}, {8192, "Framework_ERROR"},
        {16384, "Game"},    {32768, "Game_ERROR"}, {65536, "TMP_Event"}, {2147483647, "ALL"},
    };
    for (const auto& [value, name] : kNames)
        if (static_cast<int>(flag) == value)
            return name;
    return std::to_string(static_cast<int>(flag));
}

void ReportBadMember(const char* member, const nlohmann::json& value)
{
    Engine::Debug::LogError(fmt::format("[AppConfig] invalid {}: {}, default kept", member, value.dump()));
}

// An int member limited to [lo, hi].
template <typename E>
void ReadEnum(const nlohmann::json& doc, const char* member, int lo, int hi, E& out)
{
    auto found = doc.find(member);
    if (found == doc.end())
        return;
    // The type test must come first, because get on a non-number throws. The range is compared as
    // long long so that 3000000000 is rejected instead of being narrowed to some other int.
    if (!found->is_number_integer() || found->get<long long>() < lo || found->get<long long>() > hi)
    {
        ReportBadMember(member, *found);
        return;
    }
    out = static_cast<E>(found->get<int>());
}

void ReadConfig(const nlohmann::json& doc, AppConfig& config)
{
    ReadEnum(doc, "appMode", 0, 1, config.appMode);
    ReadEnum(doc, "debugToolMode", 0, 1, config.debugToolMode);
    ReadEnum(doc, "logFlag", 0, 2147483647, config.logFlag);
    // This early return suits only the last member: a read added below it would be skipped
    // whenever loadInEditor is absent.
    auto loadInEditor = doc.find("loadInEditor");
    if (loadInEditor == doc.end())
        return;
    if (loadInEditor->is_boolean())
        config.loadInEditor = loadInEditor->get<bool>();
    else
        ReportBadMember("loadInEditor", *loadInEditor);
}

} // namespace

AppConfig* AppConfig::S()
{
    // m_Instance stays empty until LoadInstance returns, so nothing called from there may use S(),
    // or it would start another load.
    if (!m_Instance)
    {
        m_Instance = LoadInstance();
        Engine::World::RegisterReset("Lumo.AppConfig", [] { m_Instance.reset(); });
        m_Instance->InitAppConfig();
    }
    return m_Instance.get();
}

void AppConfig::InitAppConfig()
{
    // The mask is set before the line below is logged, so the new configuration already decides
    // whether that line appears.
    Log::SetCurLogFlag(static_cast<int>(logFlag));
    Log::Log_FrameWork("[AppConfig] init");
}

std::unique_ptr<AppConfig> AppConfig::LoadInstance()
{
    const std::string path = PathHelper::GetResourcesRelatedPath(ProjectPathConfig::appConfigPath);
    auto config = std::make_unique<AppConfig>();
    // Starts as JSON null, so a missing asset takes the same fallback branch as one that is not an
    // object.
    nlohmann::json doc;
    if (Engine::TextAsset* asset = Engine::Resources::Load<Engine::TextAsset>(path))
    {
        doc = nlohmann::json::parse(asset->text(), nullptr, false);
        if (!doc.is_object())
            Engine::Debug::LogError("[AppConfig] " + path + " is not a JSON object");
    }
    if (doc.is_object())
        ReadConfig(doc, *config);
    else
    {
        Log::ErrorLog_FrameWork("Not Find App Config:" + path + ", Please Create First");
        // InitAppConfig later copies logFlag back into the logger. Taking the current mask here
        // makes that copy change nothing, where the default None would clear the mask.
        config->logFlag = static_cast<Log::LogFlag>(Log::CurLogFlag());
    }
    Engine::Debug::Log(fmt::format("appMode:{0} logFlag:{1} debugmode:{2}", ModeText(config->appMode),
                                   FlagText(config->logFlag), DebugToolText(config->debugToolMode)));
    // Still filtered by the logger's earlier mask, as the loaded one is applied only after this
    // method returns.
    Log::Log_FrameWork("app config load finish");
    return config;
}

} // namespace Lumo
