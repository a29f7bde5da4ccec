// assetpack --out PACKAGE [--source BUNDLES] [--add BUNDLE FOLDER]...
//     Packs each folder of BUNDLES (and each FOLDER handed over by the build, e.g. generated sounds) into
//     PACKAGE/export_bundles/<bundle>, and writes the bundle table "asset_bindle_config.bin" of each package under
//     PACKAGE/export_tables/<package>/.
// assetpack --dump FILE
//     Prints one table file as JSON.
#include "BundlePacker.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "TableDump.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace
{

int Usage()
{
    std::fprintf(stderr, "usage: assetpack --out PACKAGE [--source BUNDLES] [--add BUNDLE FOLDER]...\n"
                         "       assetpack --dump FILE\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // The framework's own lines (saved tables, created packages) would only clutter the build output.
    Lumo::Log::SetCurLogFlag(static_cast<int>(Lumo::Log::LogFlag::Warning | Lumo::Log::LogFlag::Error));
    if (argc == 3 && std::string_view(argv[1]) == "--dump")
        return AssetPack::TableDump::Print(argv[2]) ? 0 : 1;

    AssetPack::BundlePacker packer;
    std::string out;
    bool ok = true;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        if (arg == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (arg == "--source" && i + 1 < argc)
            ok = packer.AddBundlesIn(argv[++i]) && ok;
        else if (arg == "--add" && i + 2 < argc)
        {
            const std::string bundle = argv[++i];
            ok = packer.AddFolder(bundle, argv[++i]) && ok;
        }
        else
            return Usage();
    }
    if (out.empty())
        return Usage();
    return ok && packer.Write(out) ? 0 : 1;
}
