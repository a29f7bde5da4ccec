#pragma once
// Texture asset: CPU pixels plus a version that renderers compare to refresh their uploaded copy.
// Upload is lazy and per renderer (each backend caches its own GPU/SDL texture keyed by the texture's liveness
// token), so textures can be built and decoded on worker threads and only the main thread ever touches SDL.
// GetPixel/SetPixel use engine coordinates: (0, 0) is the bottom-left pixel, y grows upward. image() exposes the rows
// top to bottom. Pixel edits become visible to renderers after Apply().
// Assets are shared: loaders hand out std::shared_ptr, sprites and atlases co-own their texture.
#include "Engine/Core/Object.h"
#include "Engine/Math/Color.h"
#include "Engine/Render/Image.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Engine
{

class Texture2D : public Object
{
public:
    Texture2D(int width, int height, std::string name = {});
    explicit Texture2D(Render::Image image, std::string name = {});

    // nullptr with a logged error when the file cannot be decoded. Named after the file without its extension.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::string& path);
    static std::shared_ptr<Texture2D> LoadFromMemory(std::span<const uint8_t> bytes, std::string name);

    int width() const { return m_Image.width(); }
    int height() const { return m_Image.height(); }
    const Render::Image& image() const { return m_Image; }
    uint64_t version() const { return m_Version; }

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    void Apply() { ++m_Version; }

private:
    Render::Image m_Image;
    uint64_t m_Version = 1;
};

} // namespace Engine
