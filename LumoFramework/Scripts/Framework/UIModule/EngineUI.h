#pragma once
// Fixed UI ids of framework panels; an application registers the ones it uses (the game: UIParticlePanel only).
#include <cstdint>
#include <string_view>

namespace Lumo
{

enum class EngineUI : std::int32_t
{
    Engine = 100000,
    LogoPanel = 100001,
    FloatMessagePanel = 100002,
    TransitionPanel = 100003,
    MaskPanel = 100004,
    UIParticlePanel = 100005,
};

constexpr std::string_view EnumName(EngineUI id)
{
    switch (id)
    {
    case EngineUI::Engine:
        return "Engine";
    case EngineUI::LogoPanel:
        return "LogoPanel";
    case EngineUI::FloatMessagePanel:
        return "FloatMessagePanel";
    case EngineUI::TransitionPanel:
        return "TransitionPanel";
    case EngineUI::MaskPanel:
        return "MaskPanel";
    case EngineUI::UIParticlePanel:
        return "UIParticlePanel";
    }
    return "";
}

} // namespace Lumo
