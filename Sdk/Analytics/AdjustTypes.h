/*
 * Plain records that carry the game's configuration, events and ad revenue into the attribution
 * SDK and its attribution answers back out. Optional members keep a value that was never given
 * apart from an empty or zero one.
 */
#pragma once
// The attribution SDK's records, as its stand-in (Adjust.h) takes and gives them.
#include <functional>
#include <optional>
#include <string>

namespace Sdk::Analytics
{

enum class AdjustEnvironment
{
    Sandbox,
    Production,
};

enum class AdjustLogLevel
{
    // Numbering starts at 1 and runs on from there, so Info is 3 and Suppress is 7.
    Verbose = 1,
    Debug,
    Info,
    Warn,
    Error,
    Assert,
    Suppress,
};

struct AdjustAttribution
{
    std::optional<std::string> network;
    std::optional<std::string> campaign;
    std::optional<std::string> adgroup;
    std::optional<std::string> creative;
    std::optional<std::string> costType;
    std::optional<double> costAmount;
    std::optional<std::string> costCurrency;
};

using AttributionCallback = std::function<void(const std::optional<AdjustAttribution>&)>;

struct AdjustConfig
{
    std::string appToken;
    AdjustEnvironment environment = AdjustEnvironment::Sandbox;
    bool allowSuppressLogLevel = false;
    AdjustLogLevel logLevel = AdjustLogLevel::Info;
    bool sendInBackground = false;
    bool launchDeferredDeeplink = true;
    std::string defaultTracker;
    // May be left empty; Adjust checks it before reporting a change.
    AttributionCallback attributionChanged;
};

struct AdjustEvent
{
    explicit AdjustEvent(std::string token) : eventToken(std::move(token)) {}
    std::string eventToken;
};

struct AdjustAdRevenue
{
    explicit AdjustAdRevenue(std::string adSource) : source(std::move(adSource)) {}
    // Sets amount and currency together. Without this call revenue stays empty and the currency is
    // an empty string.
    void setRevenue(double amount, std::string currencyCode)
    {
        revenue = amount;
        currency = std::move(currencyCode);
    }
    std::string source;
    std::optional<double> revenue;
    std::string currency;
};

} // namespace Sdk::Analytics
