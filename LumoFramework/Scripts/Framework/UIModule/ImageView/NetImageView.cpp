/*
 * Request drives everything: it retires the old resource, checks the address, then obtains and
 * starts the new one. m_Res is the current request and m_PreRes the one whose picture stays
 * meanwhile. Each held resource carries one reference and one listener, and Release undoes both.
 */
#include "LumoFramework/Scripts/Framework/UIModule/ImageView/NetImageView.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/Texture2D.h"
#include "LumoFramework/Scripts/Framework/App/BuildSettings.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"
#include "LumoFramework/Scripts/Tools/UrlPolicy.h"

namespace Lumo
{

Engine::RawImage* NetImageView::image()
{
    if (!m_Image)
        m_Image = GetComponent<Engine::RawImage>();
    return m_Image.Get();
}

void NetImageView::Awake()
{
    if (!m_Url.empty())
        Request();
}

void NetImageView::SetImageUrl(const std::string& url)
{
    // Setting the same address again does nothing, so it does not restart a load.
    if (url == m_Url)
        return;
    m_Url = url;
    Request();
}

void NetImageView::Release(std::shared_ptr<IRes>& res)
{
    if (!res)
        return;
    res->UnRegisterResListener(ResListener::Bind(this, &NetImageView::OnResLoadFinish));
    res->SubRef();
    res.reset();
}

void NetImageView::Request()
{
    Release(m_PreRes);
    // The old resource moves to m_PreRes with its reference and listener intact; its late answers
    // fail the identity test in OnResLoadFinish.
    if (!m_HideWhenLoading && m_Res)
        m_PreRes = std::move(m_Res);
    else
        Release(m_Res);
    m_Res.reset();
    if (!m_PreRes)
        if (Engine::RawImage* shown = image())
            shown->SetEnabled(false);
    if (m_Url.empty())
        return;
    if (!UrlPolicy::IsAllowed(m_Url, BuildSettings::Get("UI", "AllowLoopbackHttp").value_or("") == "true"))
    {
        Engine::Debug::LogWarning("[NetImageView] refused an image address that is not https: " + m_Url);
        return;
    }
    m_Res = ResMgr::S()->GetRes(m_PrefixKey + m_Url, true);
    if (!m_Res)
        return;
    m_Res->AddRef();
    // m_Res is set and the listener registered before LoadAsync, so an answer given during that
    // call is still accepted.
    m_Res->RegisterResListener(ResListener::Bind(this, &NetImageView::OnResLoadFinish));
    m_Res->LoadAsync();
}

void NetImageView::OnResLoadFinish(bool result, IRes* res)
{
    if (!m_Res || res != m_Res.get())
        return;
    Engine::RawImage* shown = image();
    auto* texture = result ? dynamic_cast<Engine::Texture2D*>(res->asset()) : nullptr;
    if (!texture)
    {
        // Kept showing the previous picture (if any) rather than nothing.
        return;
    }
    Release(m_PreRes);
    if (shown)
    {
        shown->SetTexture(texture);
        shown->SetEnabled(true);
    }
    // Runs only after a successful load, once the new texture is set.
    if (m_ShowCallback)
        m_ShowCallback();
}

void NetImageView::OnDestroy()
{
    Release(m_PreRes);
    Release(m_Res);
}

} // namespace Lumo
