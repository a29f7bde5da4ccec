/*
 * Fades the kept music unit out, starts the next clip and fades it in, all inside one routine. The
 * unit kept in _unit links the calls: the next change fades it out, and PlayBGM resumes it.
 * One-shot sounds go straight to the audio manager and are known by the id it returns.
 */
#include "GameScripts/Helper/AudioHelper.h"

#include "Engine/Routines/Coroutine.h"
#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/Data/Constants.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"

void AudioHelper::PlayHomeBGM()
{
    StartMusicChange(true);
}

void AudioHelper::PlayGameBGM()
{
    StartMusicChange(false);
}

void AudioHelper::StartMusicChange(bool home)
{
    if (Lumo::AudioMgr* audio = Lumo::AudioMgr::S())
        audio->StartCoroutine(ChangeMusic(home));
}

Engine::Routine AudioHelper::ChangeMusic(bool home)
{
    if (std::shared_ptr<Lumo::AudioMgr::AudioUnit> unit = S()->_unit)
    {
        // The volume is also the fade's length in seconds: music at 0.6 fades for 0.6 s. Waiting
        // equally long lets the new clip start only after the fade.
        const float volume = unit->GetVolume();
        unit->FadeVolume(volume, 0.0f, volume);
        co_yield Engine::WaitForSeconds{volume};
    }
    std::string clip = Constants::HomeBgm;
    if (!home)
        clip = ABTestMgr::S()->GetABTestGroup("TEST_Voice_BGM") == 2 ? Constants::GameBgm2 : Constants::GameBgm;
    Lumo::AudioMgr* audio = Lumo::AudioMgr::S();
    audio->PlayBg(clip, true, {}, -1);
    std::shared_ptr<Lumo::AudioMgr::AudioUnit> unit = audio->GetBGUnit();
    if (!unit)
    {
        Lumo::Log::e("[AudioHelper] no music unit for " + clip);
        co_return;
    }
    // Kept only once a unit was found; on the error path above, the previous unit stays.
    S()->_unit = unit;
    unit->FadeVolume(0.0f, home ? kHomeVolume : kGameVolume, kFadeInSeconds);
}

void AudioHelper::PlayBGM()
{
    if (!_unit || !Lumo::AudioMgr::S()->isMusicEnable())
        return;
    Engine::AudioSource* source = _unit->audioSource();
    if (!source || source->isPlaying())
        return;
    // UnPause continues a paused source from its position but does not start a stopped one, hence
    // the Play that follows.
    source->UnPause();
    if (!source->isPlaying())
        source->Play();
}

void AudioHelper::StopBGM()
{
    if (_bgmId == -1)
        return;
    Lumo::AudioMgr::S()->Stop(_bgmId);
    _bgmId = -1;
}

int AudioHelper::PlaySoundShoot(const std::string& soundName)
{
    return PlaySoundShoot(soundName, 1.0f);
}

int AudioHelper::PlaySoundShoot(const std::string& soundName, float volume)
{
    Lumo::AudioMgr* audio = Lumo::AudioMgr::S();
    const int id = audio->PlaySoundShoot(soundName, 1.0f);
    audio->SetVolume(id, volume);
    return id;
}

void AudioHelper::StopSound(int id)
{
    Lumo::AudioMgr::S()->Stop(id);
}

void AudioHelper::PlayMahjongClickSound()
{
    PlaySoundShoot(Constants::TileClick);
}
