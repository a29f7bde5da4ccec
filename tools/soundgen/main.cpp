// soundgen OUTDIR NAME...: renders each named sound of the catalogue to OUTDIR/NAME.wav.
//
// The build lists the names it wants, so the set of generated files is known to the build system; an unknown
// name fails the build rather than leaving a silent gap. Output is deterministic: same names, same bytes.
#include "Effects.h"
#include "WavWriter.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: soundgen OUTDIR NAME...\n");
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
    for (int i = 2; i < argc; ++i)
    {
        const std::string name = argv[i];
        const auto sound = SoundGen::RenderSound(name);
        if (!sound)
        {
            std::fprintf(stderr, "soundgen: no sound named %s\n", name.c_str());
            return 1;
        }
        const auto path = outDir / (name + ".wav");
        if (!SoundGen::WriteWav(path.string(), *sound))
        {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
