/*
 * Collects input events in a queue and turns them into per-frame state that the getters read, all
 * held in one static State. Feed calls only append to the queue, so the getters show nothing new
 * until BeginFrame clears the one-frame values and replays the queue through Apply. Apply either
 * consumes an event or refuses it, and a refused event stays queued for the next BeginFrame.
 * Nothing here locks, so feeding, reading and BeginFrame must not overlap across threads.
 */
#include "Engine/Core/Input.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace Engine
{

namespace
{

enum class EventKind
{
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    MousePosition,
    MouseButton,
    MouseScroll,
    Key,
    Text,
};

struct PendingEvent
{
    EventKind kind;
    // Finger id, button number or key code, depending on the kind; 0 where the kind needs none.
    int id = 0;
    // Holds the scroll delta for MouseScroll events.
    Vector2 position;
    bool down = false;
    std::string text;
};

constexpr int kMouseButtons = 3;
constexpr int kKeys = static_cast<int>(KeyCode::Count);

struct State
{
    bool multiTouch = true;
    std::vector<Touch> touches;
    Vector3 mouse;
    Vector2 scroll;
    bool mousePresent = false;
    // held lasts from press to release, while down and up last one frame.
    std::array<bool, kMouseButtons> held{}, down{}, up{};
    // Indexed directly by key code, so KeyCode::Count must stay above the largest code.
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
    std::string text;
    std::vector<PendingEvent> pending;
};

State& S()
{
    static State state;
    return state;
}

// The pointer is good only until touches next grows or shrinks.
Touch* FindTouch(int fingerId)
{
    auto& touches = S().touches;
    auto it =
        std::find_if(touches.begin(), touches.end(), [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches.end() ? nullptr : &*it;
}

bool ValidButton(int button)
{
    return button >= 0 && button < kMouseButtons;
}

// Returns -1 for KeyCode::None and for codes outside 1 to 511, so callers must test the result
// before indexing.
int KeyIndex(KeyCode key)
{
    int index = static_cast<int>(key);
    return index > 0 && index < kKeys ? index : -1;
}

// Applies one event; returns false when it must wait for the next frame (it would undo a press of this frame).
bool Apply(const PendingEvent& e)
{
    State& s = S();
    switch (e.kind)
    {
    case EventKind::TouchDown:
        if (FindTouch(e.id))
            return true;
        // With multi-touch off, a second finger is consumed here and never listed, so its later
        // moves and releases find no touch and do nothing.
        if (!s.multiTouch && !s.touches.empty())
            return true;
        s.touches.push_back({e.id, e.position, Vector2::zero(), TouchPhase::Began, 1});
        return true;
    case EventKind::TouchMove:
        if (Touch* t = FindTouch(e.id))
        {
            if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
                return false;
            // Several moves in one frame add up: from x = 0, moves to 3 and then 5 give a delta of
            // 3 + 2 = 5.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            // A touch that moves in the frame it began keeps Began, otherwise readers would miss
            // the press.
            if (t->phase != TouchPhase::Began)
                t->phase = TouchPhase::Moved;
        }
        return true;
    case EventKind::TouchUp:
    case EventKind::TouchCancel:
        if (Touch* t = FindTouch(e.id))
        {
            // A release waits while the touch is still Began; the next BeginFrame makes it
            // Stationary, and the release then applies.
            if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
                return false;
            // A cancel carries no position, so the touch keeps its last one.
            if (e.kind == EventKind::TouchUp)
            {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
            }
            t->phase = e.kind == EventKind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
        }
        return true;
    case EventKind::MousePosition:
        s.mouse = Vector3(e.position.x, e.position.y, 0.0f);
        s.mousePresent = true;
        return true;
    case EventKind::MouseButton:
        if (!ValidButton(e.id))
            return true;
        // A repeated press or release changes nothing and must not raise the down or up flag
        // again.
        if (e.down == s.held[e.id])
            return true;
        // The press was applied this frame, so the release waits until BeginFrame has cleared the
        // down flag.
        if (!e.down && s.down[e.id])
            return false;
        s.held[e.id] = e.down;
        (e.down ? s.down : s.up)[e.id] = true;
        return true;
    case EventKind::MouseScroll:
        // Scroll events of one frame are summed, not replaced.
        s.scroll += e.position;
        return true;
    case EventKind::Key:
    {
        int k = KeyIndex(static_cast<KeyCode>(e.id));
        if (k < 0 || e.down == s.keyHeld[k])
            return true;
        if (!e.down && s.keyDown[k])
            return false;
        s.keyHeld[k] = e.down;
        (e.down ? s.keyDown : s.keyUp)[k] = true;
        return true;
    }
    case EventKind::Text:
        s.text += e.text;
        return true;
    }
    return true;
}

// Events of one source (a finger, a mouse button, a key) must stay in order among themselves.
EventKind Source(EventKind kind)
{
    switch (kind)
    {
    // Touch kinds share one source value, so a waiting release also holds back that finger's later
    // events and they cannot overtake it.
    case EventKind::TouchMove:
    case EventKind::TouchUp:
    case EventKind::TouchCancel:
        return EventKind::TouchDown;
    default:
        return kind;
    }
}

void Queue(PendingEvent e)
{
    S().pending.push_back(std::move(e));
}

} // namespace

bool Input::multiTouchEnabled()
{
    return S().multiTouch;
}

// Affects later touch-down events only; touches already listed stay.
void Input::SetMultiTouchEnabled(bool value)
{
    S().multiTouch = value;
}

int Input::touchCount()
{
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index)
{
    const auto& touches = S().touches;
    if (index < 0 || index >= static_cast<int>(touches.size()))
        throw std::out_of_range("Index out of bounds.");
    return touches[index];
}

// The reference shows the live list, which the next BeginFrame or Reset changes; copy it to keep a
// frame's touches.
const std::vector<Touch>& Input::touches()
{
    return S().touches;
}

Vector3 Input::mousePosition()
{
    return S().mouse;
}

Vector2 Input::mouseScrollDelta()
{
    return S().scroll;
}

// Turns true with the first applied position event and stays so until Reset.
bool Input::mousePresent()
{
    return S().mousePresent;
}

// An unknown button reads as not pressed; the range test must come first because it guards the
// array index.
bool Input::GetMouseButton(int button)
{
    return ValidButton(button) && S().held[button];
}

bool Input::GetMouseButtonDown(int button)
{
    return ValidButton(button) && S().down[button];
}

bool Input::GetMouseButtonUp(int button)
{
    return ValidButton(button) && S().up[button];
}

bool Input::GetKey(KeyCode key)
{
    int k = KeyIndex(key);
    return k >= 0 && S().keyHeld[k];
}

bool Input::GetKeyDown(KeyCode key)
{
    int k = KeyIndex(key);
    return k >= 0 && S().keyDown[k];
}

bool Input::GetKeyUp(KeyCode key)
{
    int k = KeyIndex(key);
    return k >= 0 && S().keyUp[k];
}

// Counts mouse buttons as well as keys, and only presses that began this frame, not those still
// held.
bool Input::anyKeyDown()
{
    const State& s = S();
    return std::find(s.keyDown.begin(), s.keyDown.end(), true) != s.keyDown.end() ||
           std::find(s.down.begin(), s.down.end(), true) != s.down.end();
}

const std::string& Input::inputString()
{
    return S().text;
}

void Input::FeedTouchDown(int fingerId, Vector2 position)
{
    Queue({EventKind::TouchDown, fingerId, position, false, {}});
}

void Input::FeedTouchMove(int fingerId, Vector2 position)
{
    Queue({EventKind::TouchMove, fingerId, position, false, {}});
}

void Input::FeedTouchUp(int fingerId, Vector2 position)
{
    Queue({EventKind::TouchUp, fingerId, position, false, {}});
}

void Input::FeedTouchCancel(int fingerId)
{
    Queue({EventKind::TouchCancel, fingerId, {}, false, {}});
}

void Input::FeedMousePosition(Vector2 position)
{
    Queue({EventKind::MousePosition, 0, position, false, {}});
}

void Input::FeedMouseButton(int button, bool down)
{
    Queue({EventKind::MouseButton, button, {}, down, {}});
}

void Input::FeedMouseScroll(Vector2 delta)
{
    Queue({EventKind::MouseScroll, 0, delta, false, {}});
}

void Input::FeedKey(KeyCode key, bool down)
{
    Queue({EventKind::Key, static_cast<int>(key), {}, down, {}});
}

void Input::FeedText(const std::string& utf8)
{
    Queue({EventKind::Text, 0, {}, false, utf8});
}

// The one-frame values are cleared before the queue is replayed, otherwise the new presses would
// be wiped at once. held and keyHeld carry over.
void Input::BeginFrame()
{
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.scroll = Vector2::zero();
    s.text.clear();
    // Ended touches go before the replay, because a leftover entry would make Apply ignore a new
    // press by the same finger.
    std::erase_if(s.touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : s.touches)
    {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
    }
    // An event that must wait holds back the later events of the same finger, button or key, not the others.
    std::vector<PendingEvent> kept;
    std::vector<std::pair<int, int>> blocked;
    for (PendingEvent& e : s.pending)
    {
        std::pair<int, int> source{static_cast<int>(Source(e.kind)), e.id};
        // A blocked source skips Apply altogether. If a key's down, up and down arrive together,
        // the first down applies now and the other two wait; next frame both apply, leaving the
        // key held with its up and down flags both set.
        bool held = std::find(blocked.begin(), blocked.end(), source) != blocked.end();
        if (held || !Apply(e))
        {
            if (!held)
                blocked.push_back(source);
            kept.push_back(std::move(e));
        }
    }
    // Only the events that must wait remain, still in arrival order.
    s.pending = std::move(kept);
}

// Also drops queued events and turns multi-touch back on.
void Input::Reset()
{
    S() = State();
}

} // namespace Engine
