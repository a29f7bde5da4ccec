// artgen cards --art DIR --out DIR    the card atlas: DIR/cards_atlas.atlas.json and its sheet
// artgen scenes --out DIR             the twelve scene backgrounds: DIR/scene_bg1.png .. scene_bg12.png
// artgen ui --out DIR                 the UI atlas: DIR/ui_atlas.atlas.json and its sheet
// artgen screens --out DIR            the game screens' own pictures (ScreenArt.h)
// artgen preview --art DIR --out FILE [--columns N]
//                                     a contact sheet of every face on a tile, for review
//
// --art names the folder of SVG sources (Assets/Art). Output is deterministic: same sources, same bytes.
#include "AtlasPacker.h"
#include "CardArt.h"
#include "ContactSheet.h"
#include "DialogArt.h"
#include "EffectArt.h"
#include "HomeArt.h"
#include "SceneArt.h"
#include "ScreenArt.h"
#include "SucceedArt.h"
#include "UiArt.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{

int Usage()
{
    std::fprintf(stderr, "usage: artgen cards --art DIR --out DIR\n"
                         "       artgen scenes --out DIR\n"
                         "       artgen ui --out DIR\n"
                         "       artgen screens --out DIR\n"
                         "       artgen preview --art DIR --out FILE.png [--columns N]\n");
    return 2;
}

// `previewColumns` > 0 writes the contact sheet instead of the atlas.
int Cards(const ArtGen::SvgArt& svg, const std::filesystem::path& out, int previewColumns)
{
    const ArtGen::Fonts fonts;
    if (!fonts.ok())
        return 1;
    const ArtGen::CardArt art(fonts, svg);
    std::vector<ArtGen::NamedPicture> tile;
    std::vector<ArtGen::NamedPicture> faces;
    if (!art.DrawTile(tile) || !art.DrawFaces(faces))
        return 1;
    if (previewColumns > 0)
        return ArtGen::ContactSheet::Write(faces, svg, previewColumns, out) ? 0 : 1;
    // The atlas is loaded as "Cards_Atlas"; bundle tables hold lower-case names, and the sheet needs a name of
    // its own there.
    ArtGen::AtlasPacker packer;
    for (auto* list : {&tile, &faces})
        for (ArtGen::NamedPicture& entry : *list)
            packer.Add(std::move(entry.name), std::move(entry.picture));
    return packer.Write(out, "cards_atlas", "cards_atlas_sheet.png") ? 0 : 1;
}

// Loaded as "UI_Atlas".
int Ui(const std::filesystem::path& out)
{
    const ArtGen::Fonts fonts;
    if (!fonts.ok())
        return 1;
    std::vector<ArtGen::UiPicture> pictures;
    ArtGen::UiArt::Draw(pictures);
    ArtGen::EffectArt(fonts).Draw(pictures);
    ArtGen::SucceedArt::Draw(pictures);
    ArtGen::DialogArt::Draw(pictures);
    ArtGen::HomeArt(fonts).Draw(pictures);
    ArtGen::AtlasPacker packer;
    for (ArtGen::UiPicture& entry : pictures)
        packer.Add(std::move(entry.name), std::move(entry.picture), entry.border);
    return packer.Write(out, "ui_atlas", "ui_atlas_sheet.png") ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    const std::string_view command = argv[1];
    std::filesystem::path art;
    std::filesystem::path out;
    int columns = 10;
    for (int i = 2; i + 1 < argc; i += 2)
    {
        const std::string_view option = argv[i];
        if (option == "--art")
            art = argv[i + 1];
        else if (option == "--out")
            out = argv[i + 1];
        else if (option == "--columns")
            columns = std::atoi(argv[i + 1]);
        else
            return Usage();
    }
    if (out.empty() || (argc % 2) != 0)
        return Usage();
    if (command == "scenes")
        return ArtGen::SceneArt::WriteAll(out) ? 0 : 1;
    if (command == "ui")
        return Ui(out);
    if (command == "screens")
        return ArtGen::ScreenArt::WriteAll(out) ? 0 : 1;
    if (art.empty())
        return Usage();
    const ArtGen::SvgArt svg(art);
    if (command == "cards")
        return Cards(svg, out, 0);
    if (command == "preview")
        return Cards(svg, out, std::max(columns, 1));
    return Usage();
}
