#pragma once
// How the consent SDK stand-in answers, from the optional file "<data>/sdk/consent.json":
//   "requiresConsent" whether the player's region requires consent (true)
//   "updateError"     when not empty, every consent-information update fails with this message ("")
//   "formError"       when not empty, loading the form fails with this message ("")
//   "latencyMs"       how long an update takes to answer, on the SDK's thread (200)
//   "answer"          the form's scripted answer: "all", "partial" or "decline"; empty waits for the player in a
//                     window, and headless (no one to click) declines ("")
// Absent members keep the values above; a bad file or member logs one line and keeps the default. Read at each
// update, so a test can change the file between requests.
#include <string>

namespace Sdk::Consent
{

struct ConsentSettings
{
    bool requiresConsent = true;
    std::string updateError;
    std::string formError;
    int latencyMs = 200;
    std::string answer;

    static ConsentSettings Read();
    static std::string FilePath();
};

} // namespace Sdk::Consent
