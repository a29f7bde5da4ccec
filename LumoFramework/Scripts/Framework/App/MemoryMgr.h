#pragma once
// Developer memory monitor on "[App]/MemoryMgr"; nothing in the game creates it. Its on-screen overlay and the
// memory-limit checks read the engine's profiler counters, which this engine does not have, so only the limits,
// the set-up line and the unit conversion are kept.
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingleton.h"

namespace Lumo
{

class MemoryMgr : public TMonoSingleton<MemoryMgr>
{
public:
    static constexpr TMonoSingletonName singletonName{"[App]/MemoryMgr"};

    void Init();
    static float ByteToM(long bytes) { return static_cast<float>(bytes) * (1.0f / 1048576.0f); }

    int m_MaxMemoryUse = 170;
    int m_MaxHeapMemoryUse = 50;
    bool m_DisplayOnGUI = true;
};

} // namespace Lumo
