// scenepack --settings BuildSettings.json --pictures DIR --out DIR
//     Packs every PNG of the pictures folder into the password-protected scene archive the game unpacks at its
//     first launch: OUT/scene_bg_configs.bytes holds the index "config_3.json" (picture name -> "v3/<file>") and the
//     pictures under "v3/". The password is "SceneCryptoKey" of the settings' "Constants" section; it is never
//     printed. (The built-in fallback picture ships on its own, outside the archive.)
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Tools/ZipUtility.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace
{

// Names both the picture folder and the index file, so the two change together.
constexpr int kIndexVersion = 3;

// Returns the exit code, so callers can report and leave in one statement.
int Fail(const std::string& message)
{
    std::fprintf(stderr, "scenepack: %s\n", message.c_str());
    return 1;
}

// Returns an empty string when the file can't be read or parsed or the key is absent or not a
// string; Pack treats that as an error.
std::string ReadPassword(const fs::path& settings)
{
    std::ifstream in(settings);
    nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    // With exceptions off, a failed parse yields a value that is not an object. Each level is
    // checked before the next is indexed, because indexing a string or number by key throws.
    if (!document.is_object() || !document["Constants"].is_object() ||
        !document["Constants"]["SceneCryptoKey"].is_string())
        return "";
    return document["Constants"]["SceneCryptoKey"].get<std::string>();
}

std::vector<fs::path> Pictures(const fs::path& folder)
{
    std::vector<fs::path> pictures;
    // Subfolders are not entered, and the extension must be lower case.
    for (const fs::directory_entry& item : fs::directory_iterator(folder))
        if (item.is_regular_file() && item.path().extension() == ".png")
            pictures.push_back(item.path());
    // Directory order is unspecified; sorting gives the index a repeatable order, which
    // ordered_json preserves.
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

// Password and pictures are checked before anything is deleted, so a wrong argument leaves earlier
// output in place.
int Pack(const fs::path& settings, const fs::path& picturesDir, const fs::path& out)
{
    const std::string password = ReadPassword(settings);
    if (password.empty())
        return Fail("no Constants.SceneCryptoKey in " + settings.string());
    const std::vector<fs::path> pictures = Pictures(picturesDir);
    if (pictures.empty())
        return Fail("no PNG pictures in " + picturesDir.string());

    const fs::path staging = out.string() + ".src";
    // Clears what an interrupted run left behind, since copy_file throws if the target exists.
    fs::remove_all(staging);
    // The whole output folder goes, including unrelated files in it.
    fs::remove_all(out);
    const std::string version = "v" + std::to_string(kIndexVersion);
    fs::create_directories(staging / version);
    fs::create_directories(out);
    nlohmann::ordered_json index = nlohmann::ordered_json::object();
    for (const fs::path& picture : pictures)
    {
        fs::copy_file(picture, staging / version / picture.filename());
        // For example, "beach.png" gives the entry "beach": "v3/beach.png".
        index[picture.stem().string()] = version + "/" + picture.filename().string();
    }
    // The temporary stream closes at the end of this statement, so the index is completely written
    // before Zip reads the folder.
    std::ofstream(staging / ("config_" + std::to_string(kIndexVersion) + ".json")) << index.dump(2) << "\n";
    Lumo::ZipUtility::Zip(staging.string(), (out / "scene_bg_configs.bytes").string(), password);
    fs::remove_all(staging);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Lumo::Log::SetCurLogFlag(static_cast<int>(Lumo::Log::LogFlag::Warning | Lumo::Log::LogFlag::Error));
    fs::path settings, pictures, out;
    // Options are read in pairs, and unknown names are skipped.
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string_view arg = argv[i];
        if (arg == "--settings")
            settings = argv[i + 1];
        else if (arg == "--pictures")
            pictures = argv[i + 1];
        else if (arg == "--out")
            out = argv[i + 1];
    }
    if (settings.empty() || pictures.empty() || out.empty())
    {
        std::fprintf(stderr, "usage: scenepack --settings BuildSettings.json --pictures DIR --out DIR\n");
        return 2;
    }
    // File system errors such as a missing pictures folder arrive as exceptions and become exit
    // code 1; wrong usage gives 2.
    try
    {
        return Pack(settings, pictures, out);
    }
    catch (const std::exception& e)
    {
        return Fail(e.what());
    }
}
