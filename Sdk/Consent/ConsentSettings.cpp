/*
 * Reads the scripted behaviour of the consent flow from a JSON file, member by member, over a set
 * of defaults. Each member is checked on its own, so one bad value costs a warning and leaves the
 * others in force.
 */
#include "Sdk/Consent/ConsentSettings.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace Sdk::Consent
{

namespace
{

constexpr int kMaxLatencyMs = 600000;
constexpr std::size_t kMaxText = 200;

void Warn(const std::string& what)
{
    Engine::Debug::LogWarning("[Consent] " + ConsentSettings::FilePath() + ": " + what + ", default kept");
}

// Leaves out untouched when the member is absent or refused. A null allowed accepts any text up to
// kMaxText bytes; with a set, "answer": "maybe" is refused with a warning.
void ReadText(const nlohmann::json& file, const char* key, const std::set<std::string>* allowed, std::string& out)
{
    auto it = file.find(key);
    if (it == file.end())
        return;
    if (it->is_string() && it->get<std::string>().size() <= kMaxText &&
        (!allowed || allowed->contains(it->get<std::string>())))
        out = it->get<std::string>();
    else
        Warn(std::string(key) + " is not a known text");
}

} // namespace

std::string ConsentSettings::FilePath()
{
    // "/data" and "/data/" both give "/data/sdk/consent.json".
    std::string data = Engine::Application::persistentDataPath();
    if (!data.empty() && data.back() != '/')
        data += '/';
    return data + "sdk/consent.json";
}

ConsentSettings ConsentSettings::Read()
{
    ConsentSettings settings;
    std::ifstream in(FilePath(), std::ios::binary);
    if (!in)
        return settings;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, broken JSON yields a discarded value, which is not an object and so
    // ends in the same warning.
    const nlohmann::json file = nlohmann::json::parse(text.str(), nullptr, false);
    if (!file.is_object())
    {
        Warn("not a JSON object");
        return settings;
    }
    if (auto it = file.find("requiresConsent"); it != file.end())
    {
        if (it->is_boolean())
            settings.requiresConsent = it->get<bool>();
        else
            Warn("requiresConsent is not true or false");
    }
    if (auto it = file.find("latencyMs"); it != file.end())
    {
        // The range is tested as long long before narrowing to int. 600000 passes, while 600001
        // and 250.0 are refused, not clamped.
        if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() <= kMaxLatencyMs)
            settings.latencyMs = it->get<int>();
        else
            Warn("latencyMs is not a whole number from 0 to " + std::to_string(kMaxLatencyMs));
    }
    static const std::set<std::string> kAnswers{"", "all", "partial", "decline"};
    ReadText(file, "updateError", nullptr, settings.updateError);
    ReadText(file, "formError", nullptr, settings.formError);
    ReadText(file, "answer", &kAnswers, settings.answer);
    return settings;
}

} // namespace Sdk::Consent
