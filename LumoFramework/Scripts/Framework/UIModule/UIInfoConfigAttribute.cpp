/*
 * Derives a panel's id from its name and registers the panel under it, as a singleton without a
 * class type.
 */
#include "LumoFramework/Scripts/Framework/UIModule/UIInfoConfigAttribute.h"

#include "Engine/Render/Unicode.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIDataTable.h"

#include <cstdint>
#include <vector>

namespace Lumo
{

namespace
{

std::vector<std::uint16_t> Utf16Units(std::string_view text)
{
    std::vector<std::uint16_t> units;
    for (size_t pos = 0; pos < text.size();)
    {
        const char32_t cp = Engine::Render::Unicode::DecodeNext(text, pos);
        // Code points above 0xFFFF become two units: 0x1F600 leaves 0xF600 after the subtraction,
        // giving 0xD83D and 0xDE00.
        if (cp >= 0x10000)
        {
            units.push_back(static_cast<std::uint16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            units.push_back(static_cast<std::uint16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
        else
            units.push_back(static_cast<std::uint16_t>(cp));
    }
    return units;
}

} // namespace

UIInfoConfigAttribute::UIInfoConfigAttribute(std::string_view uiName, int /*uiTYpe*/, int cacheCount)
    : m_HashID(StringHash(uiName)), m_CacheCount(cacheCount), m_UIName(uiName)
{
    UIDataTable::AddPanelData(m_HashID, m_UIName, typeid(void), true, m_CacheCount);
}

int UIInfoConfigAttribute::StringHash(std::string_view name)
{
    std::uint32_t h1 = 5381;
    std::uint32_t h2 = 5381;
    const std::vector<std::uint16_t> units = Utf16Units(name);
    for (size_t i = 0; i < units.size() && units[i] != 0; ++i)
    {
        // For the name "A" (unit 65), h1 becomes 177573 ^ 65 = 177636 and h2 stays 5381, so the id
        // is 372029405. The accumulators are unsigned because they must wrap modulo 2^32; signed
        // overflow would be undefined.
        std::uint32_t& h = i % 2 == 0 ? h1 : h2;
        h = ((h << 5) + h) ^ units[i];
    }
    return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

} // namespace Lumo
