/*
 * Fills lists of named pictures by running the face and tile painters and joining name, number and
 * variant suffix into the sprite name. Both methods append to the caller's list and carry on after
 * a failed source picture, so the list is filled either way and the returned flag has to be
 * checked.
 */
#include "CardArt.h"

#include "BonusFaces.h"
#include "HonourFaces.h"
#include "SuitFaces.h"
#include "TileArt.h"

namespace ArtGen
{

namespace
{

// Plain has no suffix, so bamboo 3 gives cardface_bamboos3, cardface_bamboos3_b and
// cardface_bamboos3_c.
const char* Suffix(Variant variant)
{
    switch (variant)
    {
    case Variant::B:
        return "_b";
    case Variant::C:
        return "_c";
    default:
        return "";
    }
}

constexpr Variant kVariants[] = {Variant::Plain, Variant::B, Variant::C};

} // namespace

// Appends 70 pictures: 42 faces plus two more looks for 14 of them, which are bamboos 2 to 9, the
// four winds and the red and green dragons.
bool CardArt::DrawFaces(std::vector<NamedPicture>& out) const
{
    // Must start true: Meditation combines its own result with the value already here, so a
    // failure lasts to the return.
    bool ok = true;
    const SuitFaces suits(m_Fonts, m_Svg);
    const HonourFaces honours(m_Fonts);
    const BonusFaces bonus(m_Fonts, m_Svg);

    // Bamboo 1 is drawn in the plain look alone and so stays out of the variant loop.
    out.push_back({"cardface_bamboos1", suits.Bamboo(1, Variant::Plain, ok)});
    for (Variant variant : kVariants)
        for (int n = 2; n <= 9; ++n)
            out.push_back({"cardface_bamboos" + std::to_string(n) + Suffix(variant), suits.Bamboo(n, variant, ok)});
    for (int n = 1; n <= 9; ++n)
        out.push_back({"cardface_characters" + std::to_string(n), suits.Characters(n)});
    for (int n = 1; n <= 9; ++n)
        out.push_back({"cardface_dots" + std::to_string(n), suits.Dots(n)});

    const struct
    {
        const char* name;
        Wind wind;
    } winds[] = {{"east", Wind::East}, {"south", Wind::South}, {"west", Wind::West}, {"north", Wind::North}};
    // The green dragon's resource name is spelt as the game looks it up.
    const struct
    {
        const char* name;
        Dragon dragon;
    } dragons[] = {{"reddragon", Dragon::Red}, {"gerrndragon", Dragon::Green}};
    for (Variant variant : kVariants)
    {
        for (const auto& wind : winds)
            out.push_back(
                {std::string("cardface_") + wind.name + Suffix(variant), honours.WindFace(wind.wind, variant)});
        for (const auto& dragon : dragons)
            out.push_back(
                {std::string("cardface_") + dragon.name + Suffix(variant), honours.DragonFace(dragon.dragon, variant)});
    }
    out.push_back({"cardface_whitedragon", honours.DragonFace(Dragon::White, Variant::Plain)});

    for (int n = 1; n <= 4; ++n)
        out.push_back({"cardface_flower" + std::to_string(n), bonus.Flower(n)});
    for (int n = 1; n <= 4; ++n)
        out.push_back({"cardface_meditation" + std::to_string(n), bonus.Meditation(n, ok)});
    return ok;
}

// Lock is the one picture here that is handed the flag, so the result depends on it alone.
bool CardArt::DrawTile(std::vector<NamedPicture>& out) const
{
    bool ok = true;
    out.push_back({"tile_body", TileArt::Body()});
    out.push_back({"tile_shadow", TileArt::Shadow()});
    out.push_back({"tile_select", TileArt::Select()});
    out.push_back({"tile_hint", TileArt::Hint()});
    out.push_back({"tile_mask", TileArt::Mask()});
    out.push_back({"tile_back", TileArt::Back()});
    out.push_back({"tile_lock", TileArt::Lock(m_Svg, ok)});
    return ok;
}

} // namespace ArtGen
