#pragma once
// The build's configuration, shipped as the text asset "Config/AppConfig" (JSON: appMode, loadInEditor, logFlag,
// debugToolMode). AppConfig::S() loads it on first use and applies its log mask to Log.
//
// Decisions:
// - A missing file, or one that is not a JSON object, leaves a configuration with the values of one made without
//   the asset (ReleaseMode, loadInEditor true, debugToolMode Off) except the log mask, which keeps the logger's
//   current mask: the fallback must not silence every filtered line, errors included.
// - A member that is absent keeps the made-without-asset value; a member of the wrong type or out of range is
//   reported on the engine's error log and keeps that value too, so one bad value never drops the others.
// - World::Reset forgets the loaded configuration. Main thread only (loading a resource is).
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"

#include <memory>

namespace Lumo
{

class AppConfig
{
public:
    enum class APP_MODE : int
    {
        DebugMode = 0,
        ReleaseMode = 1,
    };

    enum class DebugTool_MODE : int
    {
        Off = 0,
        Open = 1,
    };

    APP_MODE appMode = APP_MODE::ReleaseMode;
    bool loadInEditor = true;
    Log::LogFlag logFlag = Log::LogFlag::None;
    DebugTool_MODE debugToolMode = DebugTool_MODE::Off;

    static AppConfig* S();
    // Copies logFlag into the logger's mask.
    void InitAppConfig();

private:
    static std::unique_ptr<AppConfig> LoadInstance();

    static inline std::unique_ptr<AppConfig> m_Instance;
};

} // namespace Lumo
