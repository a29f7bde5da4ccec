#pragma once
// Input state, read by game code, fed by the host and by tests.
// Feed* calls queue events; Player applies them in phase 2 of the next frame (after clearing the per-frame
// down/up flags), so a frame sees a consistent state. A press and a release of the same finger, button or key
// queued for one frame are split: the release (and what follows it from the same source) is kept for the
// following frame, so no press is ever lost; other sources are not held back.
// Touches that ended or were cancelled stay listed for the frame in which they ended.
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

#include <string>
#include <vector>

namespace Engine
{

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

struct Touch
{
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

enum class KeyCode
{
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Home = 278,
    End = 279,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift = 304,
    LeftControl = 306,
    Count = 512,
};

class Input
{
public:
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool value);
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool mousePresent();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    // Text typed this frame (UTF-8).
    static const std::string& inputString();

    static void FeedTouchDown(int fingerId, Vector2 position);
    static void FeedTouchMove(int fingerId, Vector2 position);
    static void FeedTouchUp(int fingerId, Vector2 position);
    static void FeedTouchCancel(int fingerId);
    static void FeedMousePosition(Vector2 position);
    static void FeedMouseButton(int button, bool down);
    static void FeedMouseScroll(Vector2 delta);
    static void FeedKey(KeyCode key, bool down);
    static void FeedText(const std::string& utf8);

    // Player's phase 2.
    static void BeginFrame();
    static void Reset();
};

} // namespace Engine
