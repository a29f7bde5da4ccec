#pragma once
// The consent SDK stand-in's form: a card in a full-screen overlay above the game (Engine/UI/OverlayCanvas) with the
// three answers a player can give: consent to all purposes, to some (storage and basic ads only), or none. The
// answer is stored through ConsentInformation and the dismissal callback follows on the SDK's thread.
//   ConsentForm::LoadAndShowConsentFormIfRequired([](std::optional<FormError> error) { ... });
//
// Decisions:
// - Shown only while the status is Required; otherwise the callback comes at once without a form, as the real SDK
//   does. A configured form error, or a form already showing, answers that error instead.
// - The form answers itself in its first frame when the settings script an answer; headless
//   (Application::isBatchMode) with no script it declines, since no one can click it.
// - The stored strings: all "11111111111", some "11000000000", none "0".
// - The overlay is built on the main thread (a call from another thread is posted there); destroying it without an
//   answer (World::Reset) calls nothing.
#include "Engine/Core/MonoBehaviour.h"
#include "Sdk/Consent/ConsentTypes.h"

#include <string>

namespace Sdk::Consent
{

class ConsentForm : public Engine::MonoBehaviour
{
public:
    static constexpr const char* kObjectName = "ConsentForm";

    enum class Choice
    {
        AgreeAll,
        Partial,
        Decline,
    };

    static void LoadAndShowConsentFormIfRequired(ErrorCallback onDismissed);
    // The form showing now, or nullptr.
    static ConsentForm* Current();

    void Choose(Choice choice);

protected:
    void Update() override;

private:
    static void ShowOnMainThread(ErrorCallback onDismissed);

    ErrorCallback m_OnDismissed;
    std::string m_ScriptedAnswer;
    bool m_Answered = false;
};

} // namespace Sdk::Consent
