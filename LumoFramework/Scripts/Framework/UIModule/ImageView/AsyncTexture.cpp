/*
 * Every path goes through LoadTexture, which clears the image, releases what the loader held and
 * queues the new resource. The answer arrives in OnTextureLoaded, which compares its name with
 * m_TexturePath. The loader is created on the first non-empty path and reused until OnDestroy
 * gives it back.
 */
#include "LumoFramework/Scripts/Framework/UIModule/ImageView/AsyncTexture.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Texture2D.h"
#include "LumoFramework/Scripts/Framework/ResModule/IRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"

namespace Lumo
{

Engine::RawImage* AsyncTexture::image()
{
    if (!m_RawImage)
        m_RawImage = GetComponent<Engine::RawImage>();
    return m_RawImage.Get();
}

void AsyncTexture::Awake()
{
    if (!m_TexturePath.empty())
        LoadTexture(m_TexturePath);
}

void AsyncTexture::LoadTexture(const std::string& path)
{
    if (Engine::RawImage* shown = image())
    {
        // Cleared before the loader releases its resources, so the image no longer refers to the
        // old texture by then.
        shown->SetTexture(nullptr);
        if (m_AutoHide)
            shown->SetEnabled(false);
    }
    if (m_ResLoader)
        m_ResLoader->ReleaseAllRes();
    // Stored before the load starts, because the answer is matched against it. An empty path stops
    // here with the image cleared.
    m_TexturePath = path;
    if (path.empty())
        return;
    if (!m_ResLoader)
        m_ResLoader = ResLoader::Allocate("AyncTexture");
    m_ResLoader->Add2Load(path, ResListener::Bind(this, &AsyncTexture::OnTextureLoaded));
    m_ResLoader->LoadAsync();
}

void AsyncTexture::OnTextureLoaded(bool result, IRes* res)
{
    if (!result || !res || res->name() != m_TexturePath)
        return;
    Engine::Texture2D* texture = dynamic_cast<Engine::Texture2D*>(res->asset());
    // The asset may be a sprite instead of a texture; its underlying texture is then used.
    if (!texture)
        if (auto* sprite = dynamic_cast<Engine::Sprite*>(res->asset()))
            texture = sprite->texture().get();
    Engine::RawImage* shown = image();
    if (!texture || !shown)
        return;
    shown->SetTexture(texture);
    shown->SetEnabled(true);
}

void AsyncTexture::SetSprite(Engine::Sprite* sprite)
{
    Engine::RawImage* shown = image();
    if (!shown || !sprite)
        return;
    shown->SetTexture(sprite->texture().get());
    shown->SetEnabled(true);
}

void AsyncTexture::OnDestroy()
{
    if (m_ResLoader)
        m_ResLoader->Recycle2Cache();
    m_ResLoader.reset();
}

} // namespace Lumo
