/*
 * Turns the drawn frame into pictures for a caller's callback and, where asked, JPEG files. The
 * public entries only start a routine on the given behaviour; it waits for the end of the frame,
 * reads the pixels through ReadScreen, saves them under a hashed name and then reports.
 * CaptureAsUITransform first turns two UI corners into a screen rectangle and goes on through
 * CaptureScreenTexture. The two routines report failure differently: the camera capture stays
 * silent, the rectangle capture calls back with false.
 */
#include "LumoFramework/Scripts/Framework/UIModule/CaptureHelper.h"

#include "Engine/Android/AndroidJavaException.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/Routines/Coroutine.h"
#include "Engine/Routines/Routine.h"
#include "Engine/UI/RectTransformUtility.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIInfoConfigAttribute.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"
#include "LumoFramework/Scripts/Tools/AndroidNativeHelper.h"
#include "LumoFramework/Scripts/Tools/PathHelper.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>

namespace Lumo
{

namespace
{

// A Java exception gives an empty identifier, so file names are then hashed without it and the
// capture still goes on.
std::string ApplicationIdentifier()
{
    try
    {
        return AndroidNativeHelper::GetUnityContext().Call<std::string>("getPackageName");
    }
    catch (const Engine::AndroidJavaException&)
    {
        return "";
    }
}

// Equal text gives an equal path. Building the path also creates the folder, through
// persistentDataPath4Capture.
std::string HashedPath(const std::string& text)
{
    return fmt::format("{0}{1}", CaptureHelper::persistentDataPath4Capture(),
                       std::to_string(UIInfoConfigAttribute::StringHash(text)) + ".jpg");
}

Engine::Routine CaptureRoutine(Engine::Ref<Engine::Camera> camera, bool autoSave,
                               CaptureHelper::CaptureListener listener)
{
    co_yield Engine::WaitForEndOfFrame{};
    std::optional<Engine::Render::Image> screen = CaptureHelper::ReadScreen();
    // The listener is not called when the read fails, nor when saving fails below, so a caller
    // must not wait on it.
    if (!screen)
        co_return;
    // Shared ownership lets the listener keep the picture after this routine has ended.
    auto picture = std::make_shared<Engine::Render::Image>(std::move(*screen));
    std::string path;
    if (autoSave)
    {
        path = CaptureHelper::CameraFilePath(camera.Get());
        if (!picture->SaveJpg(path))
            co_return;
        Log::i("Success Save Capture to:" + path);
    }
    // Without autoSave the path is empty and the listener gets the picture alone.
    if (listener)
        listener(picture, path);
}

Engine::Routine RectRoutine(std::string prefixName, int capX, int capY, int width, int height,
                            CaptureHelper::CaptureCallback callBack)
{
    co_yield Engine::WaitForEndOfFrame{};
    std::optional<Engine::Render::Image> screen = CaptureHelper::ReadScreen();
    const std::string path = CaptureHelper::NamedFilePath(prefixName);
    bool ok = false;
    if (screen)
    {
        // Screen points run bottom-up; the picture's rows top-down.
        Engine::Render::Image part = screen->Crop(capX, screen->height() - (capY + height), width, height);
        ok = part.SaveJpg(path);
    }
    // Called on failure too, with the path the file would have had.
    if (callBack)
        callBack(ok, path);
}

} // namespace

std::string CaptureHelper::persistentDataPath4Capture()
{
    std::string base = PathHelper::persistentDataPath();
    // Dropping a trailing slash avoids a double one: "/data/" and "/data" both give
    // "/data/Capture/".
    if (!base.empty() && base.back() == '/')
        base.pop_back();
    const std::string folder = base + "/Capture/";
    std::error_code error;
    // The error_code overload reports a failure without throwing; the folder's path is returned
    // either way.
    std::filesystem::create_directories(folder, error);
    return folder;
}

// The parts are joined without separators, so a camera "Main" in frame 120 hashes "Main120" plus
// the package name. A null camera adds no name.
std::string CaptureHelper::CameraFilePath(const Engine::Camera* camera)
{
    return HashedPath(
        fmt::format("{0}{1}{2}", camera ? camera->name() : "", Engine::Time::frameCount(), ApplicationIdentifier()));
}

std::string CaptureHelper::NamedFilePath(const std::string& prefixName)
{
    // With no frame number in the text, the same prefix leads to the same file at every capture.
    return HashedPath(fmt::format("{0}{1}", prefixName, ApplicationIdentifier()));
}

std::optional<Engine::Render::Image> CaptureHelper::ReadScreen()
{
    // Only the SDL renderer is accepted, as ReadPixels is called on that type.
    auto* renderer = dynamic_cast<Engine::Render::SdlRenderer*>(Engine::Render::Graphics::renderer());
    if (!renderer)
    {
        Engine::Debug::LogError("[CaptureHelper] the renderer keeps no pixels to capture");
        return std::nullopt;
    }
    return renderer->ReadPixels();
}

void CaptureHelper::Capture(Engine::MonoBehaviour* runner, Engine::Camera* camera, bool autoSave,
                            CaptureListener listener)
{
    // Without a runner nothing starts and the listener is never called.
    if (runner)
        runner->StartCoroutine(CaptureRoutine(camera, autoSave, std::move(listener)));
}

void CaptureHelper::CaptureScreenTexture(Engine::MonoBehaviour* runner, const std::string& prefixName, int capX,
                                         int capY, int width, int height, CaptureCallback callBack, bool /*sendEvent*/)
{
    if (runner)
        runner->StartCoroutine(RectRoutine(prefixName, capX, capY, width, height, std::move(callBack)));
}

void CaptureHelper::CaptureAsUITransform(Engine::MonoBehaviour* runner, const std::string& prefixName,
                                         Engine::RectTransform* leftBottom, Engine::RectTransform* topRight,
                                         CaptureCallback callBack, bool sendEvent)
{
    UIRoot* root = UIMgr::S()->uiRoot();
    const Engine::Camera* camera = root ? root->uiCamera() : nullptr;
    // A missing corner ends the request without a callback.
    if (!leftBottom || !topRight)
        return;
    const Engine::Vector2 a = Engine::RectTransformUtility::WorldToScreenPoint(camera, leftBottom->position());
    const Engine::Vector2 b = Engine::RectTransformUtility::WorldToScreenPoint(camera, topRight->position());
    // The casts cut fractions off, and the size is taken from the exact difference: corners at x
    // 10.6 and 20.5 give a start of 10 and a width of 9.
    CaptureScreenTexture(runner, prefixName, static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x),
                         static_cast<int>(b.y - a.y), std::move(callBack), sendEvent);
}

} // namespace Lumo
