#pragma once
// Screen capture into pictures, each capture a routine on a behaviour the caller gives, run at the end of the frame
// from the pixels the renderer drew (the offscreen renderer headless). Pictures are written as JPEG into the
// persistent data folder's "Capture/", named by the framework's string hash of the camera's name (or a prefix), the
// frame number (cameras only) and the application's package name.
//
// Decisions:
// - The renderers have no render targets, so a camera capture is the whole frame as drawn (every camera), not the
//   one camera alone. A renderer that keeps no pixels (the null renderer) fails the capture with an error line.
// - `sendEvent` has no event to send: no key is defined for a finished capture.
// - Screen rectangles are in screen points (origin bottom-left), clipped to the screen.
// Main thread only.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Render/Image.h"
#include "Engine/UI/Camera.h"

#include <functional>
#include <memory>
#include <string>

namespace Lumo
{

class CaptureHelper
{
public:
    using CaptureListener =
        std::function<void(std::shared_ptr<Engine::Render::Image> picture, const std::string& path)>;
    using CaptureCallback = std::function<void(bool success, const std::string& path)>;

    // <persistent data>/Capture/, created when missing.
    static std::string persistentDataPath4Capture();
    static std::string CameraFilePath(const Engine::Camera* camera);
    static std::string NamedFilePath(const std::string& prefixName);

    static void Capture(Engine::MonoBehaviour* runner, Engine::Camera* camera, bool autoSave, CaptureListener listener);
    static void CaptureScreenTexture(Engine::MonoBehaviour* runner, const std::string& prefixName, int capX, int capY,
                                     int width, int height, CaptureCallback callBack, bool sendEvent = false);
    static void CaptureAsUITransform(Engine::MonoBehaviour* runner, const std::string& prefixName,
                                     Engine::RectTransform* leftBottom, Engine::RectTransform* topRight,
                                     CaptureCallback callBack, bool sendEvent = false);

    // The frame as drawn, rows top to bottom; nullopt with an error line when the renderer keeps no pixels.
    static std::optional<Engine::Render::Image> ReadScreen();
};

} // namespace Lumo
