/*
 * Collects pictures, places them on shelves of a fixed-width sheet, then saves the sheet and a
 * JSON list of the rectangles. Write checks the entries before Layout runs, because Layout relies
 * on each picture fitting a shelf by itself. The painting loop then reads the positions that
 * Layout stored in the entries.
 */
#include "AtlasPacker.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace ArtGen
{

void AtlasPacker::Add(std::string name, Canvas picture, int border)
{
    m_Entries.push_back({std::move(name), std::move(picture), border});
}

// Starts again from the top left corner, so a second call gives the same places. One picture 250
// high needs 2 + 250 + 2 = 254 rows and returns 256.
int AtlasPacker::Layout()
{
    int x = kGap;
    int y = kGap;
    int shelf = 0;
    for (Entry& entry : m_Entries)
    {
        // The right-hand gap counts too: two pictures 1021 wide end at exactly 2048 and share a
        // shelf, while two of 1022 need 2050 and the second wraps.
        if (x + entry.picture.width() + kGap > kSheetWidth)
        {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        entry.x = x;
        entry.y = y;
        x += entry.picture.width() + kGap;
        shelf = std::max(shelf, entry.picture.height());
    }
    // Whole multiples of 4 keep the sheet friendly to texture compressors.
    return (y + shelf + kGap + 3) / 4 * 4;
}

bool AtlasPacker::Write(const std::filesystem::path& dir, const std::string& atlasName, const std::string& textureName)
{
    std::set<std::string> names;
    // The widest picture that passes is 2044, with a gap on each side. Nothing is written when a
    // check fails.
    for (const Entry& entry : m_Entries)
        if (!names.insert(entry.name).second || entry.picture.width() + 2 * kGap > kSheetWidth)
        {
            std::fprintf(stderr, "artgen: sprite %s is a duplicate or too wide\n", entry.name.c_str());
            return false;
        }
    const int height = Layout();

    Canvas sheet(kSheetWidth, height);
    nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
    for (const Entry& entry : m_Entries)
    {
        Paint(sheet.cr(), entry.picture, entry.x, entry.y);
        nlohmann::ordered_json sprite = {{"name", entry.name},
                                         {"x", entry.x},
                                         {"y", entry.y},
                                         {"w", entry.picture.width()},
                                         {"h", entry.picture.height()}};
        if (entry.border > 0)
            sprite["border"] = {entry.border, entry.border, entry.border, entry.border};
        sprites.push_back(std::move(sprite));
    }
    const nlohmann::ordered_json description = {{"texture", textureName}, {"pixelsPerUnit", 100}, {"sprites", sprites}};

    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (!sheet.WritePng(dir / textureName))
    {
        std::fprintf(stderr, "artgen: cannot write %s\n", (dir / textureName).c_str());
        return false;
    }
    std::ofstream json(dir / (atlasName + ".atlas.json"), std::ios::binary | std::ios::trunc);
    json << description.dump(2) << '\n';
    // A failed open or an earlier failed write stays set in the stream, so this one test after
    // flushing covers them too.
    if (!json.flush())
    {
        std::fprintf(stderr, "artgen: cannot write the atlas description of %s\n", atlasName.c_str());
        return false;
    }
    return true;
}

} // namespace ArtGen
