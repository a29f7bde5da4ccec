/*
 * Shows a consent card with three buttons and reports back when it is closed. A request is moved
 * to the main thread, where it ends at once if no consent is required, a form error is set or a
 * form is already up; otherwise the card is built and waits for a button or a scripted answer.
 * Both end in Choose, which stores the answer, destroys the card and passes the callback on.
 */
#include "Sdk/Consent/ConsentForm.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tasks/MainThreadDispatcher.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/OverlayCanvas.h"
#include "Engine/UI/Text.h"
#include "Sdk/Analytics/ServiceThread.h"
#include "Sdk/Consent/ConsentInformation.h"
#include "Sdk/Consent/ConsentSettings.h"

#include <chrono>

namespace Sdk::Consent
{

namespace
{

Engine::Ref<ConsentForm>& Showing()
{
    static Engine::Ref<ConsentForm> showing;
    return showing;
}

// Hands the callback to the service thread instead of calling it here, so callers must expect the
// answer there. An empty callback is dropped.
void Answer(ErrorCallback callback, std::optional<FormError> error)
{
    if (!callback)
        return;
    Analytics::ServiceThread::Post(std::chrono::milliseconds(0),
                                   [callback = std::move(callback), error] { callback(error); });
}

// One digit per purpose, 1 for agreed: Partial sets the first two, the "storage and basic ads" of
// the card's text. Decline gives the single digit 0.
const char* PurposeConsents(ConsentForm::Choice choice)
{
    switch (choice)
    {
    case ConsentForm::Choice::AgreeAll:
        return "11111111111";
    case ConsentForm::Choice::Partial:
        return "11000000000";
    default:
        return "0";
    }
}

} // namespace

void ConsentForm::LoadAndShowConsentFormIfRequired(ErrorCallback onDismissed)
{
    if (Engine::MainThreadDispatcher::IsMainThread())
        ShowOnMainThread(std::move(onDismissed));
    else
        Engine::MainThreadDispatcher::Post([onDismissed = std::move(onDismissed)] { ShowOnMainThread(onDismissed); });
}

ConsentForm* ConsentForm::Current()
{
    Engine::Ref<ConsentForm>& showing = Showing();
    // A form that has its answer counts as gone, even if its object has not been destroyed yet.
    return showing && !showing->m_Answered ? showing.Get() : nullptr;
}

void ConsentForm::ShowOnMainThread(ErrorCallback onDismissed)
{
    using Engine::Color;
    using Engine::OverlayCanvas;
    if (ConsentInformation::consentStatus() != ConsentStatus::Required)
    {
        Answer(std::move(onDismissed), std::nullopt);
        return;
    }
    const ConsentSettings settings = ConsentSettings::Read();
    if (!settings.formError.empty())
    {
        Answer(std::move(onDismissed), FormError{2, settings.formError});
        return;
    }
    if (Current())
    {
        Answer(std::move(onDismissed), FormError{3, "A consent form is already showing."});
        return;
    }
    OverlayCanvas::Parts parts = OverlayCanvas::Create(kObjectName, {920, 1240});
    Engine::Transform* card = parts.card;
    auto* form = parts.root->AddComponent<ConsentForm>();
    form->m_OnDismissed = std::move(onDismissed);
    form->m_ScriptedAnswer = settings.answer;
    // Without this a batch run, where nobody can press a button, would wait on the form for good.
    if (form->m_ScriptedAnswer.empty() && Engine::Application::isBatchMode())
        form->m_ScriptedAnswer = "decline";

    const Color ink = Color::FromBytes(40, 40, 48);
    OverlayCanvas::AddText(card, "Title", "Your privacy", 80, {0, 480}, {840, 120}, ink);
    OverlayCanvas::AddText(card, "Body",
                           "We and our partners store and read data on your device to show you ads and measure "
                           "them. You can agree to all purposes, to storage and basic ads only, or to none.",
                           40, {0, 250}, {800, 300}, Color::FromBytes(80, 80, 92));
    const struct
    {
        const char* name;
        const char* label;
        Choice choice;
        Color face;
    } buttons[] = {
        {"AgreeAll", "Consent to all", Choice::AgreeAll, Color::FromBytes(38, 110, 220)},
        {"Partial", "Consent to some", Choice::Partial, Color::FromBytes(110, 120, 140)},
        {"Decline", "Do not consent", Choice::Decline, Color::FromBytes(110, 120, 140)},
    };
    // Rows at -20, -210 and -400: buttons 150 high with a gap of 40.
    float y = -20;
    for (const auto& button : buttons)
    {
        // The handler holds a Ref and tests it, since a raw pointer could outlive the form.
        OverlayCanvas::AddButton(card, button.name, button.label, {0, y}, {720, 150}, button.face)->onClick() +=
            [self = Engine::Ref<ConsentForm>(form), choice = button.choice]
        {
            if (self)
                self->Choose(choice);
        };
        y -= 190;
    }
    Showing() = Engine::Ref<ConsentForm>(form);
}

void ConsentForm::Choose(Choice choice)
{
    if (m_Answered)
        return;
    // Set first, so a second press or a later Update cannot store another answer.
    m_Answered = true;
    ConsentInformation::StoreAnswer(PurposeConsents(choice));
    Engine::Object::Destroy(gameObject());
    // Reads a member after Destroy, which relies on the object living until this call returns.
    Answer(std::move(m_OnDismissed), std::nullopt);
}

void ConsentForm::Update()
{
    if (m_Answered || m_ScriptedAnswer.empty())
        return;
    // A word other than "all" or "partial", such as "yes", declines.
    if (m_ScriptedAnswer == "all")
        Choose(Choice::AgreeAll);
    else if (m_ScriptedAnswer == "partial")
        Choose(Choice::Partial);
    else
        Choose(Choice::Decline);
}

} // namespace Sdk::Consent
