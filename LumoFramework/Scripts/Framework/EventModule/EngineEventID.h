#pragma once
// The framework's own keys on the event bus; they sit far above the game's keys so both share one key space.
#include <string_view>

namespace Lumo
{

enum class EngineEventID : int
{
    OnPanelUpdate = 1000000,
    BackKeyDown = 1000001,
    OnDateUpdate = 1000002,
    OnLanguageChange = 1000003,
};

constexpr std::string_view EnumName(EngineEventID id)
{
    switch (id)
    {
    case EngineEventID::OnPanelUpdate:
        return "OnPanelUpdate";
    case EngineEventID::BackKeyDown:
        return "BackKeyDown";
    case EngineEventID::OnDateUpdate:
        return "OnDateUpdate";
    case EngineEventID::OnLanguageChange:
        return "OnLanguageChange";
    }
    return "";
}

} // namespace Lumo
