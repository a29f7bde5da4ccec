#pragma once
// The vocabulary of the consent SDK stand-in: the consent status, the request parameters with their debug settings,
// and the error its callbacks carry (none on success).
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Sdk::Consent
{

enum class ConsentStatus
{
    Unknown = 0,
    NotRequired = 1,
    Required = 2,
    Obtained = 3,
};

const char* ConsentStatusName(ConsentStatus status);

enum class DebugGeography
{
    Disabled = 0,
    EEA = 1,
    NotEEA = 2,
};

struct ConsentDebugSettings
{
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters
{
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings consentDebugSettings;
};

struct FormError
{
    int errorCode = 0;
    std::string message;
};

using ErrorCallback = std::function<void(std::optional<FormError> error)>;

} // namespace Sdk::Consent
