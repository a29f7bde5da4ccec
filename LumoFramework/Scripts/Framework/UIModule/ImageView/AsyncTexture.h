#pragma once
// A raw image showing a texture loaded asynchronously by resource name through its own loader.
//   view->SetTexturePath("Resources/UI/banner");
// Setting a path clears the picture (and hides the image with m_AutoHide) until the texture arrives; only the
// current path's answer is shown. A sprite set directly shows its texture at once.
// Main thread only.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/RawImage.h"

#include <memory>
#include <string>

namespace Lumo
{

class IRes;
class ResLoader;

class AsyncTexture : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(AsyncTexture, m_RawImage, m_TexturePath, m_AutoHide)

public:
    const std::string& texturePath() const { return m_TexturePath; }
    void SetTexturePath(const std::string& path) { LoadTexture(path); }
    void LoadTexture(const std::string& path);
    void SetSprite(Engine::Sprite* sprite);

    Engine::Ref<Engine::RawImage> m_RawImage;
    std::string m_TexturePath;
    bool m_AutoHide = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::RawImage* image();
    void OnTextureLoaded(bool result, IRes* res);

    std::shared_ptr<ResLoader> m_ResLoader;
};

} // namespace Lumo
