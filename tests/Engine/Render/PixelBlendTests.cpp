#include "Engine/Render/PixelBlend.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace Engine::Render::PixelBlend
{
namespace
{

// Every path gives the plain path's bytes, for any tint, at every row length (the wide paths' tails included) and
// with texels of every alpha, clear and opaque among them.
TEST(PixelBlend, EveryPathBlendsAsThePlainOne)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    auto texels = [&](size_t count)
    {
        std::vector<uint8_t> pixels(count * 4);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint8_t>(byte(random));
        for (size_t i = 3; i < pixels.size(); i += 12)
            pixels[i] = i % 24 == 3 ? 0 : 255;
        return pixels;
    };
    const SDL_Color tints[] = {{255, 255, 255, 255}, {255, 153, 76, 178}, {40, 255, 255, 255}, {255, 255, 255, 1}};
    for (Path path : {Path::Sse2, Path::Avx2})
    {
        if (!Supported(path))
            continue;
        for (const SDL_Color& tint : tints)
            for (int count : {1, 3, 4, 7, 8, 9, 15, 16, 17, 33, 100})
            {
                SCOPED_TRACE(testing::Message() << "path " << static_cast<int>(path) << ", tint alpha "
                                                << static_cast<int>(tint.a) << ", " << count << " texels");
                const std::vector<uint8_t> source = texels(static_cast<size_t>(count));
                std::vector<uint8_t> expected = texels(static_cast<size_t>(count));
                std::vector<uint8_t> actual = expected;
                BlendWith(Path::Plain, expected.data(), source.data(), count, tint);
                BlendWith(path, actual.data(), source.data(), count, tint);
                EXPECT_EQ(actual, expected);
            }
    }
}

} // namespace
} // namespace Engine::Render::PixelBlend
