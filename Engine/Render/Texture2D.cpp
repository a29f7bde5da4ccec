/*
 * Builds textures from blank, ready-made, file or in-memory images, and converts between float
 * colours with y up and the image's byte pixels with rows from the top. Both loaders return null
 * when no image comes back.
 */
#include "Engine/Render/Texture2D.h"

#include "Engine/Math/Mathf.h"

#include <filesystem>

namespace Engine
{

namespace
{

uint8_t ToByte(float v)
{
    // Clamping first keeps the cast in range: 0.2 becomes 51, and 1.7 becomes 255 instead of
    // wrapping.
    return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f));
}

} // namespace

Texture2D::Texture2D(int width, int height, std::string name) : Object(std::move(name)), m_Image(width, height) {}

Texture2D::Texture2D(Render::Image image, std::string name) : Object(std::move(name)), m_Image(std::move(image)) {}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& path)
{
    auto image = Render::Image::Load(path);
    if (!image)
        return nullptr;
    return std::make_shared<Texture2D>(std::move(*image), std::filesystem::path(path).stem().string());
}

std::shared_ptr<Texture2D> Texture2D::LoadFromMemory(std::span<const uint8_t> bytes, std::string name)
{
    auto image = Render::Image::Decode(bytes, name);
    if (!image)
        return nullptr;
    return std::make_shared<Texture2D>(std::move(*image), std::move(name));
}

Color Texture2D::GetPixel(int x, int y) const
{
    // Flips y: in an image 10 pixels high, y = 0 reads row 9 and y = 9 reads row 0.
    Render::Color32 c = m_Image.GetPixel(x, m_Image.height() - 1 - y);
    return Color::FromBytes(c.r, c.g, c.b, c.a);
}

void Texture2D::SetPixel(int x, int y, Color color)
{
    m_Image.SetPixel(x, m_Image.height() - 1 - y, {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)});
}

} // namespace Engine
