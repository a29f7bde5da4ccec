#pragma once
// One run of the privacy consent request over the consent SDK: decide whether the form may be offered (no consent
// string, no recorded selection, never answered), reset a previous partial answer, update the consent
// information, show the form when the SDK requires it, record the answer and report it, and end on the main
// thread (start the strategy ad manager unless the request came from the settings dialog; hide the loading
// indicator when asked). The consent string is the IAB purpose-consents text the SDK stores in the app's default
// shared preferences; the bookkeeping lives in the plain preference store.
//
// Decisions:
// - A request keeps itself alive until its end step has run (the SDK's callbacks hold it), so an owner that goes
//   away mid-request (a closed settings dialog) still gets the ad start-up and the loading indicator hidden.
// - The reset of a partial answer at a later start-up is kept: it only drops an answer of an earlier run, since
//   the settings road resets the bookkeeping (count 0) before it asks again.
// - The bookkeeping is written to disk as soon as it changes, so an answer survives a run that ends without a
//   clean quit.
// Create with std::make_shared. Main thread; the SDK's callbacks are handed to the main thread.
#include "Engine/Tasks/Task.h"
#include "Sdk/Consent/ConsentTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class UmpRequest : public std::enable_shared_from_this<UmpRequest>
{
public:
    static constexpr const char* UMP_popup_show = "UMP_popup_show";
    static constexpr const char* UMP_popup_click_close = "UMP_popup_click_close";
    static constexpr const char* UMP_popup_click_agree = "UMP_popup_click_agree";
    static constexpr const char* UMP_popup_click_agree_part = "UMP_popup_click_agree_part";
    static constexpr const char* kPopCountKey = "ump_pop_count";
    static constexpr const char* kPopSelectKey = "ump_pop_select";
    static constexpr const char* kPopTimeKey = "ump_pop_time";
    static constexpr const char* kAllAccepted = "11111111111";

    explicit UmpRequest(bool hideLoading);

    void RequestCmp(bool fromSettings);

    static bool IsUMPSelect();
    static void ResetUMP();
    static int GetCmpPopCount();
    // The stored consent string; empty when there is none or it cannot be read.
    static std::string GetUMPValue();
    // When the form was last answered, in local time, as "yyyy-MM-dd HH:mm:ss".
    static std::string GetCmpPopTime();
    static Sdk::Consent::ConsentStatus umpState();

private:
    bool CanShowCmpPop();
    static bool IsUMPAllAccept();
    static bool IsUMPNo();
    void OnConsentInfoUpdated(const std::optional<Sdk::Consent::FormError>& error);
    void OnFormDismissed(const std::optional<Sdk::Consent::FormError>& error);
    void RecordAnswer();
    void PostEnd();
    static Engine::Task<> OnUMPEnd(std::shared_ptr<UmpRequest> self);

    bool m_CanShowForm = false;
    bool m_fromSettings = false;
    float m_time = 0.0f;
    bool _needHideLoading = false;
};
