#pragma once
// The game's first scene "Main": the loader that starts the application, and a placeholder background shown until
// the splash screen has opened (its Holder removes it then).
namespace Mahjong
{

class FirstScene
{
public:
    static constexpr const char* Name = "Main";

    static void Build();
    // Registers the scene under its name and loads it.
    static void Load();
};

} // namespace Mahjong
