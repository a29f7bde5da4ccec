/*
 * Decodes PNG bytes into tightly packed RGBA rows, edits and crops them, and writes them out
 * through SDL_image. Load reads a file and passes it to Decode, which has AdmitPng check the
 * header before SDL_image sees the bytes and FromSurface check and copy the result. Failures are
 * logged where they are found and come back as nullopt or false. Pixel access outside the image is
 * ignored instead of being an error.
 */
#include "Engine/Render/Image.h"

#include "Engine/Core/Debug.h"
#include "Engine/Render/SdlDeleter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstring>
#include <fmt/format.h>
#include <fstream>
#include <iterator>

namespace Engine::Render
{

namespace
{

// Takes ownership of the surface; a null one means that decoding failed, and the reason is read
// from SDL_image's error state.
std::optional<Image> FromSurface(SdlSurfacePtr loaded, const std::string& source)
{
    if (!loaded)
    {
        Debug::LogError(fmt::format("Image: cannot decode {}: {}", source, IMG_GetError()));
        return std::nullopt;
    }
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > Image::kMaxDimension || loaded->h > Image::kMaxDimension)
    {
        Debug::LogError(
            fmt::format("Image: {} is {}x{}, outside 1..{}", source, loaded->w, loaded->h, Image::kMaxDimension));
        return std::nullopt;
    }
    // Converted to bytes in R, G, B, A order, whatever format the decoder chose. The decoded
    // surface is released straight after, before the image is allocated.
    SdlSurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    loaded.reset();
    if (!rgba)
    {
        Debug::LogError(fmt::format("Image: cannot convert {}: {}", source, SDL_GetError()));
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    // Copied row by row because SDL may pad its rows, while an Image row is exactly width * 4
    // bytes.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.data() + y * image.pitch(), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    image.pitch());
    return image;
}

uint32_t BigEndian32(const uint8_t* p)
{
    // Bytes 0, 0, 4, 0 give 4 << 8 = 1024.
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

// Checks the signature and the size the IHDR chunk declares, so that nothing is allocated for a forged header.
bool AdmitPng(std::span<const uint8_t> bytes, const std::string& source)
{
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr uint8_t kHeaderChunk[8] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // 24 bytes are the signature (8), the chunk length and type (8), the width (4) and the height
    // (4). The size test comes first so that the comparisons and reads below stay inside the span.
    if (bytes.size() < 24 || !std::equal(kSignature, kSignature + 8, bytes.data()) ||
        !std::equal(kHeaderChunk, kHeaderChunk + 8, bytes.data() + 8))
    {
        Debug::LogError(fmt::format("Image: cannot decode {}: not a PNG file", source));
        return false;
    }
    const uint32_t width = BigEndian32(bytes.data() + 16);
    const uint32_t height = BigEndian32(bytes.data() + 20);
    // Compared as unsigned, so a declared size above INT32_MAX is refused instead of turning
    // negative.
    const auto limit = static_cast<uint32_t>(Image::kMaxDimension);
    if (width == 0 || height == 0 || width > limit || height > limit)
    {
        Debug::LogError(fmt::format("Image: {} is {}x{}, outside 1..{}", source, width, height, limit));
        return false;
    }
    return true;
}

} // namespace

Image::Image(int width, int height)
    : m_Width(width > 0 ? width : 0), m_Height(height > 0 ? height : 0),
      m_Pixels(static_cast<size_t>(m_Width) * m_Height * 4, 0)
{
}

Color32 Image::GetPixel(int x, int y) const
{
    // Outside the image reads as transparent black.
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return {};
    const uint8_t* p = m_Pixels.data() + (static_cast<size_t>(y) * m_Width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Color32 color)
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return;
    uint8_t* p = m_Pixels.data() + (static_cast<size_t>(y) * m_Width + x) * 4;
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

void Image::Fill(Color32 color)
{
    // The constructor sizes m_Pixels as a multiple of 4, so i + 3 stays in range.
    for (size_t i = 0; i < m_Pixels.size(); i += 4)
    {
        m_Pixels[i] = color.r;
        m_Pixels[i + 1] = color.g;
        m_Pixels[i + 2] = color.b;
        m_Pixels[i + 3] = color.a;
    }
}

std::optional<Image> Image::Load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The iterators read the stream buffer directly and leave the stream's flags alone, so this
    // catches a file that did not open. An empty file passes and is refused by Decode as 0 bytes.
    if (!in && !in.eof())
    {
        Debug::LogError(fmt::format("Image: cannot read {}", path));
        return std::nullopt;
    }
    return Decode(bytes, path);
}

std::optional<Image> Image::Decode(std::span<const uint8_t> bytes, const std::string& source)
{
    // SDL_RWFromConstMem takes its size as an int, hence the upper bound.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX))
    {
        Debug::LogError(fmt::format("Image: cannot decode {}: {} bytes", source, bytes.size()));
        return std::nullopt;
    }
    if (!AdmitPng(bytes, source))
        return std::nullopt;
    // The reader works on `bytes` in place, so they must outlive it. IMG_LoadPNG_RW does not close
    // it, so it is closed here once the surface has its own pixels.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SdlSurfacePtr surface(IMG_LoadPNG_RW(rw));
    SDL_RWclose(rw);
    return FromSurface(std::move(surface), source);
}

bool Image::SavePng(const std::string& path) const
{
    if (empty())
    {
        Debug::LogError(fmt::format("Image: nothing to write to {}", path));
        return false;
    }
    // The surface borrows m_Pixels and does not free them. The const_cast is there because SDL
    // takes a non-const pointer; saving only reads.
    SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(m_Pixels.data()), m_Width, m_Height,
                                                             32, pitch(), SDL_PIXELFORMAT_RGBA32));
    bool ok = surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
    if (!ok)
        Debug::LogError(fmt::format("Image: cannot write {}: {}", path, SDL_GetError()));
    return ok;
}

bool Image::SaveJpg(const std::string& path, int quality) const
{
    if (empty())
    {
        Debug::LogError(fmt::format("Image: nothing to write to {}", path));
        return false;
    }
    SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(m_Pixels.data()), m_Width, m_Height,
                                                             32, pitch(), SDL_PIXELFORMAT_RGBA32));
    // An out-of-range quality is clamped, so 150 saves as 100.
    bool ok = surface && IMG_SaveJPG(surface.get(), path.c_str(), std::clamp(quality, 0, 100)) == 0;
    if (!ok)
        Debug::LogError(fmt::format("Image: cannot write {}: {}", path, SDL_GetError()));
    return ok;
}

Image Image::Crop(int x, int y, int width, int height) const
{
    const int left = std::clamp(x, 0, m_Width);
    const int top = std::clamp(y, 0, m_Height);
    // In an image 10 wide, x = -2 and width 5 give left 0 and right 3, so three columns remain. A
    // negative width counts as 0 and gives an empty image.
    const int right = std::clamp(x + std::max(0, width), 0, m_Width);
    const int bottom = std::clamp(y + std::max(0, height), 0, m_Height);
    Image part(right - left, bottom - top);
    // The two strides differ: source rows are m_Width texels long, rows of `part` only right -
    // left.
    for (int row = top; row < bottom; ++row)
        std::copy_n(m_Pixels.data() + (static_cast<size_t>(row) * m_Width + left) * 4,
                    static_cast<size_t>(right - left) * 4,
                    part.m_Pixels.data() + static_cast<size_t>(row - top) * part.pitch());
    return part;
}

} // namespace Engine::Render
