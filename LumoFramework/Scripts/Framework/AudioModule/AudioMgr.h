// Music and sound playback by clip name, a component singleton on "[Tools]/AudioMgr".
//
// Every playing sound is an AudioUnit: it owns one AudioSource on the manager's object, holds its clip and
// learns that the clip has ended from a game-time timer item (clip length + 0.2 s), not from the audio engine, so a
// silenced (disabled) source still "finishes" on time. Music uses the permanent main unit (and a second music
// unit); sounds come from a pool of units that keeps at most 5 idle ones (a unit the pool refuses loses its source).
// One-shot sounds of one clip share one unit (PlaySoundShoot): every shot overlaps in the audio engine and the unit
// ends length + 0.2 s after the last shot. Two switches, stored as 1/0 under "sound_state_key_1087" and
// "music_state_key_1088", enable or disable the sources.
//
// Decisions:
// - An active unit holds its clip through its own resource loader "AudioUnit", so a clip name resolves like any
//   other resource name (the game's sounds live in the bundle "sounds"). A change of clip lets the new loader take
//   its clip before the old loader is recycled: a bundle both clips come from stays loaded. The load is synchronous,
//   so the clip plays before SetAudio returns; recycling the unit's loader lets the resource manager unload it.
// - A name the resource layer cannot resolve at all (no resource, so no listener ever comes) ends the unit at once,
//   as a failed load does; the caller's id is then already invalid.
// - Ids come from one counter (1, 2, 3, ... never reused within a run); World::Reset forgets the active units and
//   restarts the counter.
// - A finish listener may stop or reuse its own unit; the unit then does no further finish work for the old id.
// Main thread only.
#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ICacheAble.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingleton.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingletonName.h"
#include "LumoFramework/Scripts/Framework/TimerModule/Run.h"

#include <map>
#include <memory>
#include <string>

namespace Lumo
{

class IRes;
class ResLoader;

class AudioMgr : public TMonoSingleton<AudioMgr>
{
public:
    static constexpr TMonoSingletonName singletonName{"[Tools]/AudioMgr"};
    static constexpr const char* SOUND_STATE_RECORD_KEY = "sound_state_key_1087";
    static constexpr const char* MUSIC_STATE_RECORD_KEY = "music_state_key_1088";

    class AudioUnit : public ICacheAble, public ICacheType, public std::enable_shared_from_this<AudioUnit>
    {
    public:
        static std::shared_ptr<AudioUnit> Allocate();
        static std::shared_ptr<AudioUnit> GetAudioUnitByID(int id);

        // Plays `name` (nothing when empty or already this unit's clip); the id registered for it.
        int SetAudio(Engine::GameObject* root, const std::string& name, bool loop, bool isEnable);
        void PlayShoot(float volumeScale);
        void Stop();
        void Pause();
        void Resume();
        void Release();
        void SetVolume(float volume);
        float GetVolume() const;
        void SetPitch(float pitch);
        Engine::Tween FadeVolume(float from, float to, float time);
        float GetAudioClipLength() const;
        void ChangeAudioClip(const std::string& clip);
        void SetOnFinishListener(Run<int> listener) { m_OnFinishListener = std::move(listener); }
        void SetOnStopListener(Run<int> listener) { m_OnStopListener = std::move(listener); }

        int id() const { return m_ID; }
        const std::string& audioName() const { return m_Name; }
        int customEventID() const { return m_CustomEventID; }
        void SetCustomEventID(int id) { m_CustomEventID = id; }
        bool usedCache() const { return m_UsedCache; }
        // Only ever marks a unit as not pooled (the music units).
        void SetUsedCache(bool) { m_UsedCache = false; }
        int playCount() const { return m_PlayCount; }
        Engine::AudioSource* audioSource() const { return m_Source.Get(); }
        bool cacheFlag() const override { return m_IsCache; }
        void SetCacheFlag(bool value) override { m_IsCache = value; }
        void OnCacheReset() override { CleanResources(); }
        void Recycle2Cache() override;

    private:
        void OnResLoadFinish(bool result, IRes* res);
        void PlayAudioClip();
        void OnSoundPlayFinish(int count);
        void OnResumeTimeTick(int count);
        void CleanResources();
        void PostFinishTimer(float delay, int repeat);
        Run<int> Bound(void (AudioUnit::*method)(int));

        static inline std::map<int, std::shared_ptr<AudioUnit>> s_AudioUnitMap;
        static inline int s_NextID = 0;

        int m_ID = -1;
        std::shared_ptr<ResLoader> m_Loader;
        Engine::Ref<Engine::AudioSource> m_Source;
        std::string m_Name;
        bool m_IsLoop = false;
        Engine::Ref<Engine::AudioClip> m_AudioClip;
        int m_TimeItemID = -1;
        bool m_UsedCache = true;
        bool m_IsCache = false;
        Run<int> m_OnFinishListener;
        Run<int> m_OnStopListener;
        bool m_IsPause = false;
        float m_LeftDelayTime = -1;
        int m_PlayCount = 0;
        int m_CustomEventID = -1;
    };

    void OnSingletonInit() override;

    bool isSoundEnable() const { return m_IsSoundEnable; }
    void SetIsSoundEnable(bool value);
    bool isMusicEnable() const { return m_IsMusicEnable; }
    void SetIsMusicEnable(bool value);

    int PlayBg(const std::string& clipName, bool loop, Run<int> callBack, int customEventID);
    int PlayMusicWithBgm(const std::string& clipName, bool loop, Run<int> callBack, int customEventID);
    int PlaySound(const std::string& clipName, bool loop, Run<int> callBack, int customEventID);
    int PlaySoundShoot(const std::string& clipName, float volume);
    int PlaySoundSingleton(const std::string& clipName, bool replace);
    bool Stop(int id);
    bool Pause(int id);
    bool Resume(int id);
    bool SetVolume(int id, float volume);
    bool SetPitch(int id, float pitch);
    bool SetOnFinishListener(int id, Run<int> listener);
    std::shared_ptr<AudioUnit> GetBGUnit() const { return m_MainUnit; }
    int maxPlaySoundCount() const { return m_MaxPlaySoundCount; }
    void SetMaxPlaySoundCount(int value);
    void OnSingleAudioFinish(int id);

private:
    // The first shot of a shared one-shot sound; `volume` < 0 leaves the volume alone.
    int StartSharedSound(const std::string& clipName, float volume);

    int m_MaxCacheSoundCount = 5;
    int m_MaxPlaySoundCount = -1;
    std::shared_ptr<AudioUnit> m_MainUnit;
    std::shared_ptr<AudioUnit> m_SecondUnit;
    std::map<std::string, std::shared_ptr<AudioUnit>> m_SingletonSoundMap;
    bool m_IsSoundEnable = true;
    bool m_IsMusicEnable = true;
};

} // namespace Lumo
