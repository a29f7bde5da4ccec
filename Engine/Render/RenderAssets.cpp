/*
 * Registers the loader for .png assets, which decodes the source bytes into an Image and moves it
 * into a new Texture2D.
 */
#include "Engine/Render/RenderAssets.h"

#include "Engine/Render/Texture2D.h"
#include "Engine/Resources/AssetLoaders.h"

namespace Engine
{

void RegisterRenderAssets()
{
    AssetLoaders::Register(
        {".png", AssetType::Of<Texture2D>(),
         [](const AssetSource& source)
         {
             const auto* data = reinterpret_cast<const uint8_t*>(source.bytes.data());
             std::optional<Render::Image> image = Render::Image::Decode({data, source.bytes.size()}, source.path);
             // An undecodable source yields a null pointer; Decode has already logged the reason
             // under source.path.
             return image ? std::make_unique<Texture2D>(std::move(*image), source.name) : std::unique_ptr<Texture2D>();
         }});
}

} // namespace Engine
