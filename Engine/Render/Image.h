#pragma once
// CPU-side RGBA8 pixels, the currency between decoders, textures, renderers and screenshots.
// Rows run top to bottom, as in the PNG file and in SDL surfaces; (0, 0) is the top-left pixel. Texture2D offers the
// engine's y-up view on top of this. Plain value type with no engine object inside, so workers may decode images.
// Decoding is bounded: images wider or taller than kMaxDimension are refused, since files are outside input.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine::Render
{

struct Color32
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr bool operator==(const Color32&) const = default;
};

class Image
{
public:
    static constexpr int kMaxDimension = 8192;

    Image() = default;
    // Transparent black.
    Image(int width, int height);

    int width() const { return m_Width; }
    int height() const { return m_Height; }
    bool empty() const { return m_Width == 0 || m_Height == 0; }
    uint8_t* data() { return m_Pixels.data(); }
    const uint8_t* data() const { return m_Pixels.data(); }
    int pitch() const { return m_Width * 4; }

    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    void Fill(Color32 color);

    // PNG only, the one format the game ships; the declared size is checked before anything is decoded. Nullopt
    // with a logged error naming `source` on failure.
    static std::optional<Image> Load(const std::string& path);
    static std::optional<Image> Decode(std::span<const uint8_t> bytes, const std::string& source);
    // Writes a PNG; false with a logged error on failure.
    bool SavePng(const std::string& path) const;
    // Writes a JPEG of the given quality (0 to 100, alpha dropped); false with a logged error on failure.
    bool SaveJpg(const std::string& path, int quality = 90) const;
    // The part of the image inside the rectangle (pixels, top-left origin), clipped to the image.
    Image Crop(int x, int y, int width, int height) const;

private:
    int m_Width = 0;
    int m_Height = 0;
    std::vector<uint8_t> m_Pixels;
};

} // namespace Engine::Render
