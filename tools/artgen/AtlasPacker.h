// Packs named pictures into one sprite sheet and writes it in the engine's atlas format: <name>.atlas.json next
// to the PNG it names. Sprites keep the order they were added in; shelves fill left to right, top to bottom, with
// a transparent gap between sprites so filtering never bleeds a neighbour in.
#pragma once

#include "Canvas.h"

#include <filesystem>
#include <string>
#include <vector>

namespace ArtGen
{

class AtlasPacker
{
public:
    static constexpr int kSheetWidth = 2048;
    static constexpr int kGap = 2;

    // `border`: equal 9-slice insets in pixels on every side (0: none).
    void Add(std::string name, Canvas picture, int border = 0);
    // Writes <dir>/<atlasName>.atlas.json and <dir>/<textureName>; false (after a message) on failure.
    bool Write(const std::filesystem::path& dir, const std::string& atlasName, const std::string& textureName);

private:
    struct Entry
    {
        std::string name;
        Canvas picture;
        int border = 0;
        int x = 0;
        int y = 0;
    };

    // Places every entry; returns the sheet height.
    int Layout();

    std::vector<Entry> m_Entries;
};

} // namespace ArtGen
