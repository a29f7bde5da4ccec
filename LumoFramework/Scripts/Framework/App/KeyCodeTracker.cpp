/*
 * Polls keys and the pointer once per frame and sends both the back key and an edge swipe through
 * ProcessKeyDown. That method offers the press to the event bus first and falls back to the
 * default listener only if nobody marked it handled. The swipe spans several frames, with its
 * start point kept in m_startPos.
 */
#include "LumoFramework/Scripts/Framework/App/KeyCodeTracker.h"

#include "Engine/Core/Input.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "LumoFramework/Scripts/Framework/App/GlobalVar.h"
#include "LumoFramework/Scripts/Framework/EventModule/EngineEventID.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"

namespace Lumo
{

namespace
{

struct PointerEdge
{
    bool down = false;
    bool up = false;
    Engine::Vector2 position;
};

PointerEdge PrimaryPointer()
{
    if (Engine::Input::touchCount() > 0)
    {
        const Engine::Touch touch = Engine::Input::GetTouch(0);
        return {touch.phase == Engine::TouchPhase::Began, touch.phase == Engine::TouchPhase::Ended, touch.position};
    }
    const Engine::Vector3 mouse = Engine::Input::mousePosition();
    return {Engine::Input::GetMouseButtonDown(0), Engine::Input::GetMouseButtonUp(0), {mouse.x, mouse.y}};
}

} // namespace

bool KeyCodeTracker::PressKeyRecord::canActionTime() const
{
    return Engine::Time::time() - m_PressTime <= 2.0f;
}

void KeyCodeTracker::ProcessKeyDown()
{
    // The same info object is sent for each press, so an old handled mark must be cleared first.
    // The check after Send counts only marks made during that call.
    m_BackKeyDownInfo.Reset();
    EnumEventSystem::S()->Send(EngineEventID::BackKeyDown, Engine::Args(&m_BackKeyDownInfo));
    if (m_BackKeyDownInfo.IsProcess())
        return;
    // Unhandled presses alternate: the first calls the listener, the second clears the record, the
    // third calls the listener again.
    if (!m_CurPressKeyRecord)
    {
        m_CurPressKeyRecord = PressKeyRecord{Engine::Time::time()};
        if (m_DefaultProcessListener)
            m_DefaultProcessListener();
    }
    else
        m_CurPressKeyRecord.reset();
    m_SimalutionKeyBack = false;
}

void KeyCodeTracker::OnLateFrame()
{
    if (!GlobalVar::KeycodeTrackerLock())
        return;
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape) || m_SimalutionKeyBack)
        ProcessKeyDown();
    const PointerEdge pointer = PrimaryPointer();
    // On a screen 1080 wide the strip ends at x = 135. A press further right stores kNoStart,
    // which also drops any earlier start.
    if (pointer.down)
        m_startPos =
            pointer.position.x <= static_cast<float>(Engine::Screen::width() / 8) ? pointer.position : kNoStart;
    // The kNoStart test is needed because its x of -99999 would make nearly any release look like
    // a long swipe. From a start at x = 100, a release at 250 counts and one at 249 does not.
    if (pointer.up && m_startPos != kNoStart && pointer.position.x - m_startPos.x >= 150.0f)
    {
        ProcessKeyDown();
        m_startPos = kNoStart;
    }
}

} // namespace Lumo
