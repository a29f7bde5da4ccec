/*
 * Decides whether the player must be asked for consent and keeps the outcome in two places: a
 * status with a form flag in memory, and two strings in the app's shared preferences. Update works
 * out the region on the calling thread and finishes on the service thread, where the presence of a
 * stored answer helps pick the status. StoreAnswer and Reset write both places directly. The
 * queries read memory only, so a stored answer has no effect on them until an update has run.
 */
#include "Sdk/Consent/ConsentInformation.h"

#include "Engine/Android/AndroidJavaException.h"
#include "Engine/Android/JavaObject.h"
#include "Engine/Android/JavaRuntime.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/World.h"
#include "Sdk/Analytics/ServiceThread.h"
#include "Sdk/Android/AndroidDeviceConfig.h"
#include "Sdk/Android/SharedPreferencesStore.h"
#include "Sdk/Consent/ConsentSettings.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fmt/format.h>
#include <mutex>

namespace Sdk::Consent
{

namespace
{

struct State
{
    std::mutex mutex;
    ConsentStatus status = ConsentStatus::Unknown;
    bool formAvailable = false;
};

// The reset handler hangs on a local static, so it is registered once, on first use. The state
// comes back unlocked; callers take its mutex themselves.
State& TheState()
{
    static State state;
    // A new world is a new run: the status is asked again; the stored answer stays, as on a phone.
    static bool registered = (Engine::World::RegisterReset("Sdk.Consent",
                                                           []
                                                           {
                                                               std::lock_guard lock(TheState().mutex);
                                                               TheState().status = ConsentStatus::Unknown;
                                                               TheState().formAvailable = false;
                                                           }),
                              true);
    (void)registered;
    return state;
}

void SetState(ConsentStatus status, bool formAvailable)
{
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.status = status;
    state.formAvailable = formAvailable;
}

// 64-bit FNV-1a with the start value as a parameter: xor in a byte, multiply by the FNV prime,
// wrap modulo 2^64. Empty text returns the seed unchanged.
std::uint64_t Fnv1a(const std::string& text, std::uint64_t seed)
{
    std::uint64_t hash = seed;
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

bool RegionRequiresConsent(const ConsentRequestParameters& parameters, const ConsentSettings& settings)
{
    const ConsentDebugSettings& debug = parameters.consentDebugSettings;
    if (debug.debugGeography == DebugGeography::Disabled)
        return settings.requiresConsent;
    const std::string device = ConsentInformation::DeviceHashedId();
    const auto& listed = debug.testDeviceHashedIds;
    if (std::find(listed.begin(), listed.end(), device) == listed.end())
    {
        Engine::Debug::Log(fmt::format("[Consent] Use new ConsentDebugSettings.Builder().addTestDeviceHashedId(\"{}\") "
                                       "to set this as a debug device.",
                                       device));
        return settings.requiresConsent;
    }
    // Disabled has returned above, so NotEEA gives false here even when the settings file requires
    // consent.
    return debug.debugGeography == DebugGeography::EEA;
}

} // namespace

const char* ConsentStatusName(ConsentStatus status)
{
    switch (status)
    {
    case ConsentStatus::NotRequired:
        return "NotRequired";
    case ConsentStatus::Required:
        return "Required";
    case ConsentStatus::Obtained:
        return "Obtained";
    default:
        return "Unknown";
    }
}

void ConsentInformation::Update(const ConsentRequestParameters& parameters, ErrorCallback onUpdated)
{
    const ConsentSettings settings = ConsentSettings::Read();
    const bool regionRequires = RegionRequiresConsent(parameters, settings);
    const std::string preferences = PreferencesName();
    // Creates the state and registers its reset handler before the task is queued, not first on
    // the service thread.
    TheState();
    // The task works on copies taken now, so a settings file edited during the latency affects
    // only later updates. No lock is held around the callback, which may query the status itself.
    Analytics::ServiceThread::Post(
        std::chrono::milliseconds(settings.latencyMs),
        [settings, regionRequires, preferences, onUpdated = std::move(onUpdated)]
        {
            // A scripted failure leaves the status, the form flag and the stored strings as they
            // were.
            if (!settings.updateError.empty())
            {
                if (onUpdated)
                    onUpdated(FormError{1, settings.updateError});
                return;
            }
            // Presence counts, not content: a stored "0" from a player who declined still leads to
            // Obtained.
            const bool answered = SharedPreferencesStore::GetString(preferences, kPurposeConsentsKey).has_value();
            SharedPreferencesStore::PutString(preferences, kGdprAppliesKey, regionRequires ? "1" : "0");
            if (!regionRequires)
                SetState(ConsentStatus::NotRequired, false);
            else
                SetState(answered ? ConsentStatus::Obtained : ConsentStatus::Required, true);
            if (onUpdated)
                onUpdated(std::nullopt);
        });
}

ConsentStatus ConsentInformation::consentStatus()
{
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.status;
}

bool ConsentInformation::CanRequestAds()
{
    const ConsentStatus status = consentStatus();
    return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

bool ConsentInformation::IsConsentFormAvailable()
{
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.formAvailable;
}

void ConsentInformation::Reset()
{
    SetState(ConsentStatus::Unknown, false);
    const std::string preferences = PreferencesName();
    // If the answer stayed, the next update would find it and report Obtained instead of Required.
    SharedPreferencesStore::Remove(preferences, kPurposeConsentsKey);
    SharedPreferencesStore::Remove(preferences, kGdprAppliesKey);
}

void ConsentInformation::StoreAnswer(const std::string& purposeConsents)
{
    // The string is written before the status changes, so whoever sees Obtained after this call
    // can already read the answer.
    SharedPreferencesStore::PutString(PreferencesName(), kPurposeConsentsKey, purposeConsents);
    SetState(ConsentStatus::Obtained, true);
}

std::string ConsentInformation::PreferencesName()
{
    std::string package = AndroidDeviceConfig{}.packageName;
    try
    {
        if (Engine::JavaObjectPtr activity = Engine::JavaRuntime::currentActivity())
            package = activity->Call("getPackageName", {}).AsStringOrEmpty();
    }
    catch (const Engine::AndroidJavaException&)
    {
        // No desktop activity registered: the default package name stands.
    }
    return package + "_preferences";
}

std::string ConsentInformation::DeviceHashedId()
{
    const std::string seed = "consent-device:" + Engine::Application::persistentDataPath();
    // Two passes with different start values give 16 zero-padded digits each. Changing the seed
    // text or a start value changes the id, and ids already listed in debug settings stop
    // matching.
    return fmt::format("{:016X}{:016X}", Fnv1a(seed, 14695981039346656037ull), Fnv1a(seed, 1099511628211ull));
}

} // namespace Sdk::Consent
