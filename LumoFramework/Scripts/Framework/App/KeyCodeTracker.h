#pragma once
// Turns the device's back key (Escape on the desktop), or a swipe from the left edge of the screen, into
// EngineEventID::BackKeyDown on the global bus, carrying a KeyCodeEventInfo* that a listener marks as handled.
// An unhandled first press calls the default listener; a second unhandled press only clears the record.
//
// Decisions:
// - The owner runs OnLateFrame late in each frame; the tracker works only while GlobalVar::KeycodeTrackerLock().
// - The primary pointer is the first touch when the screen is touched, else the left mouse button. A swipe starts
//   at x <= Screen width / 8 (integer division) and counts when the pointer is released 150 pixels or more to
//   the right.
#include "Engine/Math/Vector2.h"

#include <functional>
#include <optional>

namespace Lumo
{

class KeyCodeEventInfo
{
public:
    void Process() { m_IsProcess = true; }
    bool IsProcess() const { return m_IsProcess; }
    void Reset() { m_IsProcess = false; }

private:
    bool m_IsProcess = false;
};

class KeyCodeTracker
{
public:
    struct PressKeyRecord
    {
        float m_PressTime = 0.0f;
        // No more than 2 seconds of game time since the press.
        bool canActionTime() const;
    };

    KeyCodeTracker() = default;

    void SetDefaultProcessListener(std::function<void()> l) { m_DefaultProcessListener = std::move(l); }
    void ProcessKeyDown();
    void OnLateFrame();

private:
    static constexpr Engine::Vector2 kNoStart{-99999.0f, -99999.0f};

    std::optional<PressKeyRecord> m_CurPressKeyRecord;
    bool m_SimalutionKeyBack = false;
    KeyCodeEventInfo m_BackKeyDownInfo;
    std::function<void()> m_DefaultProcessListener;
    Engine::Vector2 m_startPos = kNoStart;
};

} // namespace Lumo
