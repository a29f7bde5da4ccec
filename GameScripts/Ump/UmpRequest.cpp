/*
 * Drives a consent request as a chain of callbacks. RequestCmp notes the starting state and asks
 * for an update, whose result either leads to the form or ends the request; the form's result ends
 * it and may then be recorded. Each of these roads reaches PostEnd once, which is where ads are
 * started and the loading indicator is hidden. The static queries read the stored values afresh on
 * each call, so an answer is visible as soon as it is written.
 */
#include "GameScripts/Ump/UmpRequest.h"

#include "Engine/Android/AndroidJavaClass.h"
#include "Engine/Android/AndroidJavaObject.h"
#include "Engine/Android/JavaRuntime.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/PlayerPrefs.h"
#include "Engine/Core/Time.h"
#include "Engine/Tasks/MainThreadDispatcher.h"
#include "Engine/Tasks/Tasks.h"
#include "GameScripts/Helper/AdsHelper.h"
#include "GameScripts/Helper/PanelHelper.h"
#include "GameScripts/Utilities/TimeUtilities.h"
#include "LumoFramework/Scripts/Framework/App/BuildSettings.h"
#include "LumoFramework/Scripts/Tools/DateTime.h"
#include "Sdk/Consent/ConsentForm.h"
#include "Sdk/Consent/ConsentInformation.h"
#include "SdkAdapter/EventReports/EventReportMgr.h"

#include <charconv>
#include <exception>
#include <fmt/format.h>
#include <string_view>

using Sdk::Consent::ConsentForm;
using Sdk::Consent::ConsentInformation;
using Sdk::Consent::ConsentStatus;
using Sdk::Consent::FormError;

namespace
{

constexpr float kShortFlowSeconds = 0.5f;
constexpr float kLoadingHoldSeconds = 0.25f;

const char* TrueFalse(bool value)
{
    return value ? "True" : "False";
}

// Expects a UTC time; a local one would shift the result by the zone offset.
std::int64_t ToUnixMillis(const Lumo::DateTime& utc)
{
    return (utc.ticks() - Lumo::DateTime::UnixEpochTicks) / Lumo::DateTime::TicksPerMillisecond;
}

// The build's hashed test-device ids, comma-separated in the "Ump" section.
std::vector<std::string> TestDeviceIds()
{
    std::vector<std::string> ids;
    const std::string text = Lumo::BuildSettings::Get("Ump", "TestDeviceHashedIds").value_or("");
    std::size_t start = 0;
    // Empty pieces are skipped: "a,,b" yields "a" at 0, nothing at 2 and "b" at 3. The last piece
    // takes the text's size as its end, so start moves past the size and the loop stops. Spaces
    // around an id are kept.
    while (start < text.size())
    {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            ids.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return ids;
}

} // namespace

UmpRequest::UmpRequest(bool hideLoading) : _needHideLoading(hideLoading) {}

void UmpRequest::RequestCmp(bool fromSettings)
{
    // Decided before the reset and the update below can change the consent state, and kept for
    // OnConsentInfoUpdated.
    m_CanShowForm = CanShowCmpPop();
    Engine::Debug::Log(std::string("ump can pop:") + TrueFalse(m_CanShowForm));
    m_fromSettings = fromSettings;
    // OnUMPEnd measures the length of the whole request from here.
    m_time = Engine::Time::time();
    // The form needs a pop count of 0 and this reset one above 0, so a run that resets does not
    // offer the form.
    if (!IsUMPAllAccept() && GetCmpPopCount() > 0)
    {
        Engine::Debug::Log("ump reset");
        ConsentInformation::Reset();
    }
    Engine::Debug::Log("request ump");
    Sdk::Consent::ConsentRequestParameters parameters;
    parameters.consentDebugSettings.debugGeography = Sdk::Consent::DebugGeography::EEA;
    parameters.consentDebugSettings.testDeviceHashedIds = TestDeviceIds();
    // Needs the object to be owned by a shared_ptr already; otherwise shared_from_this throws.
    std::shared_ptr<UmpRequest> self = shared_from_this();
    ConsentInformation::Update(parameters,
                               [self](std::optional<FormError> error) {
                                   Engine::MainThreadDispatcher::Post([self, error = std::move(error)]
                                                                      { self->OnConsentInfoUpdated(error); });
                               });
}

// The count alone is enough to block the form: closing it without an answer leaves the consent
// string empty but raises the count to 1, and it is not offered again until ResetUMP sets the
// count to 0.
bool UmpRequest::CanShowCmpPop()
{
    return IsUMPNo() && !IsUMPSelect() && GetCmpPopCount() <= 0;
}

void UmpRequest::OnConsentInfoUpdated(const std::optional<FormError>& error)
{
    const ConsentStatus status = ConsentInformation::consentStatus();
    Engine::Debug::Log(std::string("ump state:") + Sdk::Consent::ConsentStatusName(status));
    // An error wins over whatever status was read above: the request ends without a form, and ads
    // are still started by the end step.
    if (error)
    {
        Engine::Debug::LogError("ump consent err:" + error->message);
        PostEnd();
        return;
    }
    // Every status except NotRequired is passed on, and the SDK then decides whether a form is
    // needed.
    if (m_CanShowForm && status != ConsentStatus::NotRequired)
    {
        Engine::Debug::Log("ump show form");
        std::shared_ptr<UmpRequest> self = shared_from_this();
        ConsentForm::LoadAndShowConsentFormIfRequired(
            [self](std::optional<FormError> formError)
            {
                Engine::MainThreadDispatcher::Post([self, formError = std::move(formError)]
                                                   { self->OnFormDismissed(formError); });
            });
        // The end step is now up to OnFormDismissed; falling through would run it twice.
        return;
    }
    PostEnd();
}

void UmpRequest::OnFormDismissed(const std::optional<FormError>& error)
{
    if (error)
    {
        Engine::Debug::LogError("ump form err:" + error->message);
        PostEnd();
        return;
    }
    // Comes before the return below, so the request also ends when there is nothing to record.
    PostEnd();
    if (ConsentInformation::CanRequestAds())
        Engine::Debug::Log("ump ok");
    // Without a consent requirement there was no answer, so time, count and selection stay as they
    // were.
    if (ConsentInformation::consentStatus() == ConsentStatus::NotRequired)
        return;
    RecordAnswer();
}

void UmpRequest::RecordAnswer()
{
    const std::int64_t now = GameScripts::Core::Utilities::TimeUtilities::CurrentTimeMillis();
    Engine::PlayerPrefs::SetString(kPopTimeKey, std::to_string(now));
    Engine::Debug::Log("set ump pop time:" + std::to_string(now));
    const int count = GetCmpPopCount() + 1;
    Engine::PlayerPrefs::SetInt(kPopCountKey, count);
    Engine::Debug::Log("ump pop set count:" + std::to_string(count));
    // Read once, after the form, so that the selection flag and the reported event agree.
    const bool noAnswer = IsUMPNo();
    if (!noAnswer)
    {
        Engine::PlayerPrefs::SetInt(kPopSelectKey, 1);
        Engine::Debug::Log("ump set select");
    }
    // One save covers the time, the count and the selection.
    Engine::PlayerPrefs::Save();
    EventReportMgr& report = *EventReportMgr::S();
    report.ReportEvent(UMP_popup_show, EventPlatform::Firebase, false);
    // An empty string or "0" counts as closed, a full row of eleven ones as agreed, and anything
    // else, such as "11100000000", as partly agreed.
    report.ReportEvent(noAnswer           ? UMP_popup_click_close
                       : IsUMPAllAccept() ? UMP_popup_click_agree
                                          : UMP_popup_click_agree_part,
                       EventPlatform::Firebase, false);
}

void UmpRequest::PostEnd()
{
    Engine::MainThreadDispatcher::Post([self = shared_from_this()] { OnUMPEnd(self).Forget(); });
}

// Static with the pointer taken by value: the coroutine keeps its own copy, so the request
// outlives the delay below.
Engine::Task<> UmpRequest::OnUMPEnd(std::shared_ptr<UmpRequest> self)
{
    if (!self->m_fromSettings)
        AdsHelper::S()->InitAdmob();
    // Keeps the indicator from merely flashing: a request that took 0.1 s holds it for another
    // 0.25 s, one of 0.6 s hides it at once. Ad start-up comes first and is not held back.
    if (Engine::Time::time() - self->m_time < kShortFlowSeconds)
        co_await Engine::Tasks::Delay(kLoadingHoldSeconds);
    if (self->_needHideLoading)
        PanelHelper::HideLoading();
}

bool UmpRequest::IsUMPSelect()
{
    const bool select = Engine::PlayerPrefs::GetInt(kPopSelectKey, 0) == 1;
    Engine::Debug::Log(std::string("ump is select:") + TrueFalse(select));
    return select;
}

// Restores what CanShowCmpPop asks for, a count and a selection of 0. The time becomes local
// midnight of 1 January 1999, whereas a missing time reads as the Unix epoch.
void UmpRequest::ResetUMP()
{
    ConsentInformation::Reset();
    const Lumo::DateTime resetTime(1999, 1, 1, 0, 0, 0, 0, Lumo::DateTimeKind::Local);
    Engine::PlayerPrefs::SetString(kPopTimeKey, std::to_string(ToUnixMillis(resetTime.ToUniversalTime())));
    Engine::PlayerPrefs::SetInt(kPopSelectKey, 0);
    Engine::PlayerPrefs::SetInt(kPopCountKey, 0);
    Engine::PlayerPrefs::Save();
    Engine::Debug::Log("reset ump");
}

int UmpRequest::GetCmpPopCount()
{
    const int count = Engine::PlayerPrefs::GetInt(kPopCountKey, 0);
    Engine::Debug::Log("ump pop count:" + std::to_string(count));
    return count;
}

std::string UmpRequest::GetUMPValue()
{
    std::string value;
    try
    {
        auto activity = Engine::AndroidJavaClass(Engine::JavaRuntime::PlayerClassName)
                            .GetStatic<Engine::AndroidJavaObject>(Engine::JavaRuntime::CurrentActivityField);
        // The package name plus "_preferences" is the name Android gives an app's default
        // preference file.
        auto preferences = activity.Call<Engine::AndroidJavaObject>(
            "getSharedPreferences", activity.Call<std::string>("getPackageName") + "_preferences", 0);
        // Java returns null for a missing key, hence the optional.
        value = preferences
                    .Call<std::optional<std::string>>("getString", std::string(ConsentInformation::kPurposeConsentsKey),
                                                      nullptr)
                    .value_or("");
    }
    catch (const std::exception&)
    {
        // A failed bridge call looks the same as no stored string, so callers treat it as no
        // consent.
        value.clear();
    }
    Engine::Debug::Log("ump value:" + value);
    return value;
}

std::string UmpRequest::GetCmpPopTime()
{
    const std::string saved = Engine::PlayerPrefs::GetString(kPopTimeKey, "0");
    std::int64_t millis = 0;
    // Text that does not parse leaves millis at 0, which gives the epoch in local time.
    std::from_chars(saved.data(), saved.data() + saved.size(), millis);
    const Lumo::DateTime local =
        Lumo::DateTime(Lumo::DateTime::UnixEpochTicks + millis * Lumo::DateTime::TicksPerMillisecond,
                       Lumo::DateTimeKind::Utc)
            .ToLocalTime();
    const std::string text = fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", local.year(), local.month(),
                                         local.day(), local.hour(), local.minute(), local.second());
    Engine::Debug::Log("ump pop time:" + text);
    return text;
}

ConsentStatus UmpRequest::umpState()
{
    return ConsentInformation::consentStatus();
}

// An exact match: a string of ones with another length does not count as full consent.
bool UmpRequest::IsUMPAllAccept()
{
    return GetUMPValue() == kAllAccepted;
}

bool UmpRequest::IsUMPNo()
{
    const std::string value = GetUMPValue();
    return value.empty() || value == "0";
}
