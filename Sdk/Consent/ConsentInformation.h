#pragma once
// The consent SDK stand-in's consent information: a consent-information update decides from the region (the
// settings file, or the debug geography for a listed test device) whether consent is required and whether a form
// is available; the answer the player gives in the form is stored as the IAB TCF purpose-consents string in the
// app's default shared preferences ("<package>_preferences", key "IABTCF_PurposeConsents"), where the game reads it
// through the Android bridge, as on a phone.
//
// Decisions:
// - Update answers on the SDK's thread (the stand-ins' service thread) after the settings' latency, as the real SDK
//   answers off the game's thread; a World::Reset drops an answer still queued.
// - The status after an update is Obtained when an answer is stored, Required when none is and the region requires
//   consent, NotRequired otherwise. Reset forgets the stored strings and the status (Unknown).
// - Ads may be requested once the status is Obtained or NotRequired.
// - A debug geography is honoured only for a device whose hashed id the parameters list; for any other device the
//   hint line with its hashed id is logged, as the real SDK does.
// Any thread: the status is behind one lock.
#include "Sdk/Consent/ConsentTypes.h"

#include <string>

namespace Sdk::Consent
{

class ConsentInformation
{
public:
    static constexpr const char* kPurposeConsentsKey = "IABTCF_PurposeConsents";
    static constexpr const char* kGdprAppliesKey = "IABTCF_gdprApplies";

    static void Update(const ConsentRequestParameters& parameters, ErrorCallback onUpdated);
    static ConsentStatus consentStatus();
    static bool CanRequestAds();
    static bool IsConsentFormAvailable();
    static void Reset();

    // The shared-preferences file the strings live in.
    static std::string PreferencesName();
    // This device's id as the debug settings list it: 32 upper-case hexadecimal digits, stable per data folder.
    static std::string DeviceHashedId();

    // Called by the form: stores the player's answer and marks the consent obtained.
    static void StoreAnswer(const std::string& purposeConsents);
};

} // namespace Sdk::Consent
