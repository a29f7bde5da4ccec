#pragma once
// The game's sounds by name over the audio manager: the home and game music with their cross-fade, the A/B
// variants of the game music, one-shot sounds at a volume, and the music's resume after the background.
//
// Decisions:
// - A music change runs as a routine on the audio manager's object, so it ends with that object (World::Reset)
//   instead of touching a destroyed unit. Two changes started close together run side by side; the last PlayBg
//   wins.
// - A change that finds no main music unit stops with an error line; the music does not change further.
// Main thread only.
#include "Engine/Routines/Routine.h"
#include "LumoFramework/Scripts/Framework/AudioModule/AudioMgr.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"

#include <memory>
#include <string>

class AudioHelper : public Lumo::TSingleton<AudioHelper>
{
public:
    static constexpr float kHomeVolume = 1.0f;
    static constexpr float kGameVolume = 0.6f;
    static constexpr float kFadeInSeconds = 5.0f;

    void PlayHomeBGM();
    void PlayGameBGM();
    void PlayBGM();
    void StopBGM();
    int PlaySoundShoot(const std::string& soundName);
    int PlaySoundShoot(const std::string& soundName, float volume);
    void StopSound(int id);
    void PlayMahjongClickSound();

private:
    static Engine::Routine ChangeMusic(bool home);
    void StartMusicChange(bool home);

    int _bgmId = -1;
    std::shared_ptr<Lumo::AudioMgr::AudioUnit> _unit;
};
