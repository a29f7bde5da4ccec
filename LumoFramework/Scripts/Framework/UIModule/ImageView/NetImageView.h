#pragma once
// A raw image showing a picture downloaded by address through the resource manager's "NetImage:" resources.
//   view->RegisterShowCallback([] { ... });
//   view->SetImageUrl("https://cdn.example/banner.png");
//
// Decisions:
// - Only https addresses are fetched; plain http only to a loopback host while the build setting
//   "UI"/"AllowLoopbackHttp" is true (test settings). A refused address logs a warning and loads nothing.
// - With m_HideWhenLoading off, the previous picture stays until the new one arrives; a failed load leaves the
//   image hidden, or showing that previous picture.
// - Only the answer of the current request is shown: a resource replaced meanwhile is released, unheard.
// Main thread only.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/RawImage.h"

#include <functional>
#include <memory>
#include <string>

namespace Lumo
{

class IRes;

class NetImageView : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(NetImageView, m_Image, m_PrefixKey, m_Url, m_HideWhenLoading)

public:
    const std::string& prefixKey() const { return m_PrefixKey; }
    void SetPrefixKey(std::string value) { m_PrefixKey = std::move(value); }
    const std::string& imageUrl() const { return m_Url; }
    void SetImageUrl(const std::string& url);
    void RegisterShowCallback(std::function<void()> callback) { m_ShowCallback = std::move(callback); }
    bool hideWhenLoading() const { return m_HideWhenLoading; }
    void SetHideWhenLoading(bool value) { m_HideWhenLoading = value; }
    // The resource of the current request, and the one kept showing meanwhile.
    IRes* currentRes() const { return m_Res.get(); }
    IRes* previousRes() const { return m_PreRes.get(); }

    Engine::Ref<Engine::RawImage> m_Image;
    std::string m_PrefixKey = "NetImage:";
    std::string m_Url;
    bool m_HideWhenLoading = true;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::RawImage* image();
    void Request();
    void Release(std::shared_ptr<IRes>& res);
    void OnResLoadFinish(bool result, IRes* res);

    std::shared_ptr<IRes> m_Res;
    std::shared_ptr<IRes> m_PreRes;
    std::function<void()> m_ShowCallback;
};

} // namespace Lumo
