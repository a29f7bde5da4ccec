#pragma once
// The small enumerations of the panel model: the sort layer of an open request, the hide mask a panel imposes on
// the panels below it, and the state of a panel entry of the UI manager.
#include "Engine/Reflection/Reflect.h"

#include <cstdint>

namespace Lumo
{

enum class PanelType : std::uint8_t
{
    Bottom = 0, // sort key 0 for all bottom panels
    Auto = 1,   // the next key of the auto counter: 20, 30, ...
    Top = 2,    // the next key of the top counter: 10,000,010, ...
};

// Flags.
enum class PanelHideMask : std::uint8_t
{
    None = 0,
    UnInteractive = 1, // the panels below stay visible but take no pointer input
    Hide = 2,          // the panels below are hidden
};

ENGINE_ENUM(PanelHideMask, None, UnInteractive, Hide)

constexpr PanelHideMask operator|(PanelHideMask a, PanelHideMask b)
{
    return static_cast<PanelHideMask>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

constexpr bool HasFlag(PanelHideMask mask, PanelHideMask flag)
{
    return (static_cast<std::uint8_t>(mask) & static_cast<std::uint8_t>(flag)) != 0;
}

enum class ePanelState : std::uint8_t
{
    UnInit = 0,      // no template requested
    Loading = 1,     // template requested
    Ready = 2,       // panel object made
    UnVisible = 3,   // hidden: parked, or left inactive when it was never shown
    OnlyVisible = 4, // visible, pointer input off
    Interactive = 5, // visible and taking input
};

} // namespace Lumo
