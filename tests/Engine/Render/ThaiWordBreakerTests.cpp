// Thai word boundaries from the system dictionary, as code point offsets.
#include "Engine/Render/ThaiWordBreaker.h"

#include <gtest/gtest.h>

namespace Engine::Render
{
namespace
{

TEST(ThaiWordBreaker, FindsWordStartsInsideTheText)
{
    struct Case
    {
        std::u32string text;
        std::vector<size_t> breaks;
    };
    // Offsets count code points, not bytes, and leave out both the start and the end of the text.
    // ภาษา has 4 and ไทย has 3, so the first breaks are 4 and 7.
    const Case cases[] = {
        {U"ภาษาไทยไม่มีช่องว่างระหว่างคำ", {4, 7, 10, 12, 20, 27}}, // ภาษา|ไทย|ไม่|มี|ช่องว่าง|ระหว่าง|คำ
        {U"ไม่มีการเชื่อมต่ออินเทอร์เน็ต", {3, 5, 8, 14, 17}},         {U"อินเทอร์เน็ต", {}}, {U"ไ", {}}, {U"", {}},
    };
    for (const Case& c : cases)
    {
        std::optional<std::vector<size_t>> breaks = ThaiWordBreaker::FindBreaks(c.text);
        // Text without inner breaks, even empty text, gives an empty list and not an empty
        // optional.
        ASSERT_TRUE(breaks);
        EXPECT_EQ(*breaks, c.breaks) << c.text.size();
    }
}

} // namespace
} // namespace Engine::Render
