/*
 * Plain value types that carry requests, revenue, errors, rewards and adapter states between the
 * ad SDK and its callers. The classes are filled by their constructors and then read through
 * getters, while the structs are open records with defaults. Getters that return a reference point
 * into the object, so copy the text or map if it must outlive it.
 */
#pragma once
// The records of the AdMob-style SDK stand-in (MobileAds.h, InterstitialAd.h, RewardedAd.h), as the SDK hands them
// to its callers.
#include <cstdint>
#include <map>
#include <string>

namespace Sdk::Ads
{

struct AdRequest
{
};

struct AdValue
{
    enum class PrecisionType
    {
        Unknown,
        Estimated,
        PublisherProvided,
        Precise,
    };

    PrecisionType Precision = PrecisionType::Unknown;
    // A whole number, so sums stay exact: 2000 is 0.002 of one currency unit.
    std::int64_t Value = 0; // micro-units of the currency
    std::string CurrencyCode;

    static const char* PrecisionName(PrecisionType precision);
    static PrecisionType PrecisionFromName(const std::string& name);
};

class AdError
{
public:
    AdError(int code, std::string message) : m_Code(code), m_Message(std::move(message)) {}
    int GetCode() const { return m_Code; }
    const std::string& GetMessage() const { return m_Message; }

private:
    int m_Code;
    std::string m_Message;
};

// Adds no data; the separate type lets a signature tell load failures from others.
class LoadAdError : public AdError
{
public:
    using AdError::AdError;
};

class ResponseInfo
{
public:
    explicit ResponseInfo(std::string adapterClassName) : m_AdapterClassName(std::move(adapterClassName)) {}
    const std::string& GetMediationAdapterClassName() const { return m_AdapterClassName; }

private:
    std::string m_AdapterClassName;
};

struct Reward
{
    std::string Type = "coins";
    double Amount = 1;
};

struct AdapterStatus
{
    enum class State
    {
        NotReady,
        Ready,
    };
    // A status counts as ready unless its maker sets NotReady.
    State InitializationState = State::Ready;
    std::string Description;
    int Latency = 0;
};

class InitializationStatus
{
public:
    explicit InitializationStatus(std::map<std::string, AdapterStatus> statuses) : m_Statuses(std::move(statuses)) {}
    const std::map<std::string, AdapterStatus>& getAdapterStatusMap() const { return m_Statuses; }

private:
    std::map<std::string, AdapterStatus> m_Statuses;
};

} // namespace Sdk::Ads
