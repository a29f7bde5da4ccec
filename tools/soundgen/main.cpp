// soundgen OUTDIR: renders every sound of the catalogue to OUTDIR/NAME.wav and removes the .wav files of names the
// catalogue no longer has, so OUTDIR holds exactly the catalogue: the one list of the sounds the game plays by
// name. Output is deterministic: same catalogue, same bytes.
#include "Effects.h"
#include "WavWriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

void RemoveStaleSounds(const std::filesystem::path& outDir, const std::vector<std::string>& names)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(outDir, error))
    {
        const auto& path = entry.path();
        if (path.extension() == ".wav" && std::find(names.begin(), names.end(), path.stem().string()) == names.end())
            std::filesystem::remove(path, error);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: soundgen OUTDIR\n");
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    if (error)
    {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", outDir.c_str(), error.message().c_str());
        return 1;
    }
    const std::vector<std::string> names = SoundGen::SoundNames();
    RemoveStaleSounds(outDir, names);
    for (const std::string& name : names)
    {
        const auto path = outDir / (name + ".wav");
        if (!SoundGen::WriteWav(path.string(), *SoundGen::RenderSound(name)))
        {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
