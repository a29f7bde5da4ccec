/*
 * Sets the process-wide log mask and builds the opening colour tag for tinted messages.
 */
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"

#include "Engine/Core/World.h"
#include "Engine/Math/Mathf.h"

#include <cmath>

namespace Lumo
{

namespace
{

// Clamped to 0..1, scaled to 0..255, rounded half to even (0.5 gives 128).
int ChannelByte(float channel)
{
    // nearbyint follows the current rounding mode, and half to even is its default.
    return static_cast<int>(std::nearbyint(Engine::Mathf::Clamp01(channel) * 255.0f));
}

} // namespace

void Log::SetCurLogFlag(int mask)
{
    s_CurLogFlag.store(mask, std::memory_order_relaxed);
    // The mask starts at its default, so the reset is needed only once somebody changes it.
    RegisterReset();
}

std::string Log::ColorTag(Engine::Color color)
{
    // Two hex digits per channel: (1, 0.5, 0) gives FF8000.
    return fmt::format("<color=#{:02X}{:02X}{:02X}>", ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b));
}

void Log::RegisterReset()
{
    Engine::World::RegisterReset("Lumo.Log.CurLogFlag",
                                 [] { s_CurLogFlag.store(kDefaultLogFlag, std::memory_order_relaxed); });
}

} // namespace Lumo
