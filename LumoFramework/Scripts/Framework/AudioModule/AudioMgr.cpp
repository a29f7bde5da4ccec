/*
 * Plays clips through units that are registered by id while active. SetAudio cleans the unit,
 * registers a new id and loads the clip; the load callback starts playback and posts a finish
 * timer. When that timer fires, the finish step notifies listeners and releases a unit that does
 * not loop. Release runs CleanResources, which drops the id, timer, clip and loader, and then
 * offers a pooled unit back to the pool. Listeners can re-enter a unit at several points, so
 * methods hold a shared pointer to it and compare ids after calling out.
 */
#include "LumoFramework/Scripts/Framework/AudioModule/AudioMgr.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/PlayerPrefs.h"
#include "Engine/Core/World.h"
#include "Engine/Events/Args.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ObjectPool.h"
#include "LumoFramework/Scripts/Framework/ResModule/IRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Framework/TimerModule/Timer.h"
#include "LumoFramework/Scripts/Framework/UIModule/DoTweenHelper.h"

namespace Lumo
{
using AudioUnit = AudioMgr::AudioUnit;

namespace
{
ObjectPool<AudioUnit>& UnitPool()
{
    return *ObjectPool<AudioUnit>::S();
}

void Call(const Run<int>& listener, int id)
{
    if (listener && listener.targetAlive())
    {
        listener(id);
    }
}
} // namespace

// --- AudioUnit ---

std::shared_ptr<AudioUnit> AudioUnit::Allocate()
{
    // The static local makes the reset hook register once, at the first allocation. After a reset
    // the counter is 0, so the next sound gets id 1.
    static const bool registered = []
    {
        Engine::World::RegisterReset("Lumo.AudioUnit",
                                     []
                                     {
                                         s_AudioUnitMap.clear();
                                         s_NextID = 0;
                                     });
        return true;
    }();
    (void)registered;
    return UnitPool().Allocate();
}

// Only ids from 1 up are registered, so the -1 of an idle unit finds nothing.
std::shared_ptr<AudioUnit> AudioUnit::GetAudioUnitByID(int id)
{
    const auto it = s_AudioUnitMap.find(id);
    return it == s_AudioUnitMap.end() ? nullptr : it->second;
}

// The callback holds the unit weakly, so a pending timer does not keep it alive. An idle pooled
// unit is still alive, though, so CleanResources must also cancel the timer, or an old tick would
// reach the unit's next sound.
Run<int> AudioUnit::Bound(void (AudioUnit::*method)(int))
{
    std::weak_ptr<AudioUnit> weak = weak_from_this();
    return Run<int>(
        [weak, method](int count)
        {
            if (auto self = weak.lock())
            {
                ((*self).*method)(count);
            }
        });
}

int AudioUnit::SetAudio(Engine::GameObject* root, const std::string& name, bool loop, bool isEnable)
{
    // Asking for the clip the unit already plays keeps it running and returns the current id; the
    // loop argument is then ignored.
    if (name.empty() || name == m_Name || !root)
    {
        return m_ID;
    }
    if (!m_Source)
    {
        // The source is created once and kept for later clips. isEnable applies only here;
        // afterwards the manager's switches change the enabled state.
        m_Source = root->AddComponent<Engine::AudioSource>();
        if (!isEnable)
        {
            m_Source->SetEnabled(false);
        }
    }
    const auto keep = shared_from_this();                             // the unit may go back to its pool while it loads
    // Must be moved out before CleanResources, which recycles any loader it still finds in
    // m_Loader.
    const std::shared_ptr<ResLoader> oldLoader = std::move(m_Loader); // recycled once the new one holds its clip
    CleanResources();
    m_ID = ++s_NextID;
    // The map entry is an owner of the active unit until CleanResources erases it.
    s_AudioUnitMap[m_ID] = keep;
    // Copied because a failed load releases the unit during this call and sets m_ID back to -1;
    // the caller still gets the number that was assigned.
    const int id = m_ID;
    // Kept here too: a failed load recycles the unit's loader while that loader is still loading.
    const std::shared_ptr<ResLoader> loader = ResLoader::Allocate("AudioUnit");
    m_Loader = loader;
    m_Name = name;
    m_IsLoop = loop;
    // The listener is attached before LoadSync runs, because playback starts from that callback.
    const bool added = loader->Add2Load(name, ResListener::Bind(this, &AudioUnit::OnResLoadFinish));
    if (oldLoader)
    {
        oldLoader->Recycle2Cache();
    }
    if (!added)
    {
        OnResLoadFinish(false, nullptr); // the factory has logged the unknown name
        return id;
    }
    loader->LoadSync();
    return id;
}

void AudioUnit::OnResLoadFinish(bool result, IRes* res)
{
    if (!result)
    {
        Release();
        return;
    }
    auto* clip = dynamic_cast<Engine::AudioClip*>(res ? res->asset() : nullptr);
    if (!clip)
    {
        // Logged before Release, which clears m_Name.
        Engine::Debug::LogError("Asset Is Invalid AudioClip:" + m_Name);
        Release();
        return;
    }
    m_AudioClip = clip;
    PlayAudioClip();
}

void AudioUnit::PostFinishTimer(float delay, int repeat)
{
    m_TimeItemID = Timer::S()->Post2Scale(Bound(&AudioUnit::OnSoundPlayFinish), delay, repeat);
}

void AudioUnit::PlayAudioClip()
{
    Engine::AudioSource* source = m_Source.Get();
    if (!source || !m_AudioClip)
    {
        Release();
        return;
    }
    source->SetClip(m_AudioClip);
    source->SetLoop(m_IsLoop);
    // Posted even when the source is disabled, so a muted sound still finishes and frees its unit.
    // A looping clip repeats the tick (-1); any other gets one.
    PostFinishTimer(GetAudioClipLength(), m_IsLoop ? -1 : 1);
    if (source->enabled())
    {
        if (m_IsLoop)
        {
            source->Play();
        }
        else
        {
            source->PlayOneShot(m_AudioClip);
        }
    }
}

// Runs on each finish tick. The id is the check for re-entry: a listener that stops the unit
// leaves it at -1, and one that starts another clip gives it a higher number; either way the rest
// belongs to a sound that is over and is skipped.
void AudioUnit::OnSoundPlayFinish(int)
{
    const auto keep = shared_from_this();
    const int id = m_ID;
    ++m_PlayCount;
    Call(m_OnFinishListener, id);
    if (m_ID != id)
    {
        return; // the listener stopped or reused this unit
    }
    if (m_CustomEventID >= 1)
    {
        // Event ids below 1 mean no event. The unit itself is passed to the handlers, which may
        // also stop or reuse it, hence the second id check.
        EnumEventSystem::S()->Send(m_CustomEventID, Engine::Args(keep));
        if (m_ID != id)
        {
            return;
        }
    }
    if (!m_IsLoop)
    {
        Release();
    }
}

void AudioUnit::PlayShoot(float volumeScale)
{
    if (!m_AudioClip)
    {
        return;
    }
    // Replaces the pending finish so that the unit outlives the newest shot. With a 1.0 s clip
    // started at 0 and shot again at 0.5, the end moves from 1.2 to 1.7.
    if (m_TimeItemID >= 1)
    {
        Timer::S()->Cancel(m_TimeItemID);
    }
    PostFinishTimer(GetAudioClipLength(), m_IsLoop ? -1 : 1);
    Engine::AudioSource* source = m_Source.Get();
    if (source && source->enabled())
    {
        source->PlayOneShot(m_AudioClip, volumeScale);
    }
}

// Returns the unit to its idle state but keeps its AudioSource. A second run is harmless to
// listeners: the stop listener is already cleared and is not called again.
void AudioUnit::CleanResources()
{
    const auto keep = shared_from_this();
    if (m_OnStopListener)
    {
        // Called while the id is still registered and the name still set, because
        // OnSingleAudioFinish looks the unit up by id and reads its name. The copy keeps the
        // callable alive if the member is replaced during the call.
        const Run<int> listener = m_OnStopListener;
        Call(listener, m_ID);
    }
    s_AudioUnitMap.erase(m_ID);
    m_ID = -1;
    // An empty name also lets the next SetAudio accept the same clip again.
    m_Name.clear();
    m_OnFinishListener = nullptr;
    m_OnStopListener = nullptr;
    m_IsPause = false;
    m_PlayCount = 0;
    m_CustomEventID = -1;
    m_LeftDelayTime = -1;
    if (m_TimeItemID >= 1)
    {
        Timer::S()->Cancel(m_TimeItemID);
    }
    m_TimeItemID = -1;
    if (Engine::AudioSource* source = m_Source.Get())
    {
        // Stops and clears the source only if it still carries this unit's clip.
        if (source->clip() == m_AudioClip)
        {
            if (source->enabled())
            {
                source->Stop();
            }
            source->SetClip(nullptr);
        }
        // Volume and pitch return to 1 so that the next sound on this source does not inherit
        // them.
        source->SetVolume(1);
        source->SetPitch(1);
    }
    m_AudioClip.Reset();
    // Comes last, after the source and the unit have let go of the clip that the loader holds.
    // During SetAudio the loader has been moved out and this step does nothing.
    if (const std::shared_ptr<ResLoader> loader = std::move(m_Loader))
    {
        loader->Recycle2Cache();
    }
}

void AudioUnit::Release()
{
    // Erasing the map entry may drop the last other owner, so this pointer keeps the unit alive to
    // the end of the method.
    const auto keep = shared_from_this();
    CleanResources();
    // The two music units stop here: cleaned, but kept with their source for the next track.
    if (!m_UsedCache)
    {
        return;
    }
    if (!UnitPool().Recycle(keep))
    {
        if (Engine::AudioSource* source = m_Source.Get())
        {
            Engine::Object::Destroy(source);
        }
        m_Source.Reset();
    }
}

void AudioUnit::Stop()
{
    Release();
}

void AudioUnit::Recycle2Cache()
{
    UnitPool().Recycle(shared_from_this());
}

void AudioUnit::Pause()
{
    if (m_IsPause)
    {
        return;
    }
    if (m_TimeItemID >= 1)
    {
        if (const auto item = Timer::TimeItem::GetTimeItemByID(m_TimeItemID))
        {
            // Remaining time until the finish tick, on the scaled clock: due at 12.2 and paused at
            // 11.0 leaves 1.2. It must be read before the item is cancelled.
            m_LeftDelayTime = item->sortScore() - Timer::S()->currentScaleTime();
        }
        Timer::S()->Cancel(m_TimeItemID);
        m_TimeItemID = -1;
    }
    m_IsPause = true;
    Engine::AudioSource* source = m_Source.Get();
    if (source && source->enabled())
    {
        source->Pause();
    }
}

void AudioUnit::Resume()
{
    if (!m_IsPause)
    {
        return;
    }
    // A negative value means no finish was pending at the pause, so none is posted.
    if (m_LeftDelayTime >= 0)
    {
        m_TimeItemID = Timer::S()->Post2Scale(Bound(&AudioUnit::OnResumeTimeTick), m_LeftDelayTime, 1);
    }
    m_IsPause = false;
    Engine::AudioSource* source = m_Source.Get();
    if (source && source->enabled() && m_AudioClip)
    {
        source->PlayOneShot(m_AudioClip);
    }
}

void AudioUnit::OnResumeTimeTick(int count)
{
    const auto keep = shared_from_this();
    const int id = m_ID;
    OnSoundPlayFinish(count);
    // The resumed tick covered only the rest of the interrupted round. A loop that is still the
    // same sound then goes on with full-length repeating ticks; the id test skips this if a
    // listener stopped or reused the unit.
    if (m_IsLoop && m_ID == id && id >= 1)
    {
        m_TimeItemID = Timer::S()->Post2Really(Bound(&AudioUnit::OnSoundPlayFinish), GetAudioClipLength(), -1);
    }
}

void AudioUnit::SetVolume(float volume)
{
    if (Engine::AudioSource* source = m_Source.Get())
    {
        source->SetVolume(volume);
    }
}

float AudioUnit::GetVolume() const
{
    const Engine::AudioSource* source = m_Source.Get();
    return source ? source->volume() : 0.0f;
}

void AudioUnit::SetPitch(float pitch)
{
    if (Engine::AudioSource* source = m_Source.Get())
    {
        source->SetPitch(pitch);
    }
}

Engine::Tween AudioUnit::FadeVolume(float from, float to, float time)
{
    // Held weakly, so a running fade does not keep the unit alive and does nothing once it is
    // gone.
    std::weak_ptr<AudioUnit> weak = weak_from_this();
    return DoTweenHelper::DoFloat(from, to, time,
                                  [weak](float volume)
                                  {
                                      if (auto self = weak.lock())
                                      {
                                          self->SetVolume(volume);
                                      }
                                  });
}

// A 2.0 s clip gives 2.2; without a clip the result is 0.2.
float AudioUnit::GetAudioClipLength() const
{
    const Engine::AudioClip* clip = m_AudioClip.Get();
    return (clip ? clip->length() : 0.0f) + 0.2f;
}

// Swaps the clip under the same id, using the unit's own loader; a unit without a loader, such as
// an idle one, is left alone.
void AudioUnit::ChangeAudioClip(const std::string& clip)
{
    if (!m_Loader)
    {
        return;
    }
    m_Loader->ReleaseRes(m_Name);
    auto* loaded = dynamic_cast<Engine::AudioClip*>(m_Loader->LoadSync(clip));
    if (!loaded)
    {
        return;
    }
    m_AudioClip = loaded;
    if (Engine::AudioSource* source = m_Source.Get())
    {
        source->SetClip(m_AudioClip);
        source->Play();
    }
}

// --- AudioMgr ---

void AudioMgr::OnSingletonInit()
{
    // A missing setting reads as 1, so sound and music start switched on.
    m_IsSoundEnable = Engine::PlayerPrefs::GetInt(SOUND_STATE_RECORD_KEY, 1) > 0;
    m_IsMusicEnable = Engine::PlayerPrefs::GetInt(MUSIC_STATE_RECORD_KEY, 1) > 0;
    UnitPool().Init(m_MaxCacheSoundCount, 1);
    m_MainUnit = AudioUnit::Allocate();
    // Marks the unit as not pooled; the setter stores false whatever it is given.
    m_MainUnit->SetUsedCache(false);
    m_SecondUnit = AudioUnit::Allocate();
    m_SecondUnit->SetUsedCache(false);
}

void AudioMgr::SetIsSoundEnable(bool value)
{
    if (value == m_IsSoundEnable)
    {
        return;
    }
    m_IsSoundEnable = value;
    Engine::PlayerPrefs::SetInt(SOUND_STATE_RECORD_KEY, value ? 1 : 0);
    const Engine::AudioSource* music = m_MainUnit ? m_MainUnit->audioSource() : nullptr;
    // Idle pooled units keep their source on this object, and SetAudio applies the switch only to
    // a source it creates, so existing sources have to be changed here. The main music source is
    // left out.
    for (Engine::AudioSource* source : gameObject()->GetComponents<Engine::AudioSource>())
    {
        if (source != music)
        {
            source->SetEnabled(value);
        }
    }
}

void AudioMgr::SetIsMusicEnable(bool value)
{
    if (value == m_IsMusicEnable)
    {
        return;
    }
    m_IsMusicEnable = value;
    Engine::PlayerPrefs::SetInt(MUSIC_STATE_RECORD_KEY, value ? 1 : 0);
    if (Engine::AudioSource* music = m_MainUnit->audioSource())
    {
        music->SetEnabled(value);
    }
    else if (Engine::AudioSource* second = m_SecondUnit->audioSource())
    {
        second->SetEnabled(value);
    }
}

int AudioMgr::PlayBg(const std::string& clipName, bool loop, Run<int> callBack, int)
{
    const int id = m_MainUnit->SetAudio(gameObject(), clipName, loop, m_IsMusicEnable);
    // Set after SetAudio, because changing the clip clears both listeners.
    m_MainUnit->SetOnFinishListener(std::move(callBack));
    m_MainUnit->SetCustomEventID(-1);
    return id;
}

int AudioMgr::PlayMusicWithBgm(const std::string& clipName, bool loop, Run<int> callBack, int)
{
    const int id = m_SecondUnit->SetAudio(gameObject(), clipName, loop, m_IsMusicEnable);
    m_SecondUnit->SetOnFinishListener(std::move(callBack));
    m_SecondUnit->SetCustomEventID(-1);
    return id;
}

int AudioMgr::PlaySound(const std::string& clipName, bool loop, Run<int> callBack, int)
{
    if (clipName.empty())
    {
        return -1;
    }
    const auto unit = AudioUnit::Allocate();
    const int id = unit->SetAudio(gameObject(), clipName, loop, m_IsSoundEnable);
    unit->SetOnFinishListener(std::move(callBack));
    unit->SetCustomEventID(-1);
    return id;
}

int AudioMgr::StartSharedSound(const std::string& clipName, float volume)
{
    const int id = PlaySound(clipName, false, nullptr, -1);
    const auto unit = id < 0 ? nullptr : AudioUnit::GetAudioUnitByID(id);
    if (!unit)
    {
        return id; // no name, or the clip failed to load and the unit is already gone
    }
    // Ties the map entry to the unit's life: however the sound ends, CleanResources calls this
    // listener, which removes the entry.
    unit->SetOnStopListener(Run<int>::Bind(this, &AudioMgr::OnSingleAudioFinish));
    if (volume >= 0)
    {
        unit->SetVolume(volume);
    }
    m_SingletonSoundMap[clipName] = unit;
    return id;
}

// An entry in the map means the clip's unit is still active, so the shot is added to it and
// returns the same id; otherwise a new shared unit starts.
int AudioMgr::PlaySoundShoot(const std::string& clipName, float volume)
{
    const auto it = m_SingletonSoundMap.find(clipName);
    if (it != m_SingletonSoundMap.end())
    {
        const auto unit = it->second;
        unit->PlayShoot(1);
        return unit->id();
    }
    return StartSharedSound(clipName, volume);
}

// Allows one running instance per clip. If it already plays, the result is -1 without replace;
// with replace the old one is released first.
int AudioMgr::PlaySoundSingleton(const std::string& clipName, bool replace)
{
    const auto it = m_SingletonSoundMap.find(clipName);
    if (it != m_SingletonSoundMap.end())
    {
        if (!replace)
        {
            return -1;
        }
        // The copy keeps the unit alive after its entry is erased. Release then triggers the stop
        // listener, whose own erase finds nothing, and the new sound's entry is added afterwards.
        const auto unit = it->second;
        m_SingletonSoundMap.erase(it);
        unit->Release();
    }
    return StartSharedSound(clipName, -1);
}

// Returns false when the id is not active, for example after the sound has finished; the other
// calls that take an id follow the same rule.
bool AudioMgr::Stop(int id)
{
    const auto unit = AudioUnit::GetAudioUnitByID(id);
    if (!unit)
    {
        return false;
    }
    unit->Stop();
    return true;
}

bool AudioMgr::Pause(int id)
{
    const auto unit = AudioUnit::GetAudioUnitByID(id);
    if (!unit)
    {
        return false;
    }
    unit->Pause();
    return true;
}

bool AudioMgr::Resume(int id)
{
    const auto unit = AudioUnit::GetAudioUnitByID(id);
    if (!unit)
    {
        return false;
    }
    unit->Resume();
    return true;
}

bool AudioMgr::SetVolume(int id, float volume)
{
    const auto unit = AudioUnit::GetAudioUnitByID(id);
    if (!unit)
    {
        return false;
    }
    unit->SetVolume(volume);
    return true;
}

bool AudioMgr::SetPitch(int id, float pitch)
{
    const auto unit = AudioUnit::GetAudioUnitByID(id);
    if (!unit)
    {
        return false;
    }
    unit->SetPitch(pitch);
    return true;
}

bool AudioMgr::SetOnFinishListener(int id, Run<int> listener)
{
    const auto unit = AudioUnit::GetAudioUnitByID(id);
    if (!unit)
    {
        return false;
    }
    unit->SetOnFinishListener(std::move(listener));
    return true;
}

void AudioMgr::SetMaxPlaySoundCount(int value)
{
    m_MaxPlaySoundCount = value;
    // Only ever raised: from 5, a value of 8 makes it 8, while 3 leaves it at 5.
    if (m_MaxCacheSoundCount < value)
    {
        m_MaxCacheSoundCount = value;
    }
    UnitPool().SetMaxCreateCount(value);
}

void AudioMgr::OnSingleAudioFinish(int id)
{
    const auto unit = AudioUnit::GetAudioUnitByID(id);
    if (!unit)
    {
        Engine::Debug::LogError("WTF! Not Impossible.");
        return;
    }
    m_SingletonSoundMap.erase(unit->audioName());
}

} // namespace Lumo
