/*
 * Applies the grouping rules saved by an earlier run, then fetches new ones for the next launch.
 * Init fills the label table, walks the saved answer down to single rules, and starts the download
 * without waiting for it. A rule that passes the label, country and user type checks is written
 * through ABTestMgr. The download only replaces the saved text, so groups do not change in
 * mid-session.
 */
#include "GameScripts/ABTest/ABTestRemoteMgr.h"

#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/Data/Constants.h"
#include "GameScripts/Manager/AppVersionMgr.h"
#include "GameScripts/Net/LoadAbTest.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "GameScripts/Utilities/LocationUtilities.h"
#include "LumoFramework/Scripts/Framework/App/AppConfig.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Tools/CultureInfo.h"

#include <algorithm>
#include <fmt/format.h>

namespace
{

bool Contains(const std::vector<std::string>& list, const std::string& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::string StateName()
{
    return std::string(EnumName(AppVersionMgr::S()->State()));
}

} // namespace

void ABTestRemoteMgr::Init()
{
    _groups = ABTestMap::GetABTestMap();
    Lumo::Log::i(fmt::format("[ABTest] init = {0}, User = {1}", _groups.size(), StateName()));
    // Needs the label table filled above, and reads the saved answer before the download can
    // replace it.
    HandlerRemoteGroups();
    LoadLastConfigs().Forget();
}

bool ABTestRemoteMgr::UserDebugServer()
{
    // True until a choice is saved; it counts only in debug mode, see IsDebugServer.
    return CPlayerPrefs::GetBool(KEY_USER_DEBUG_SERVER, true, Constants::EncryptionPrefs);
}

void ABTestRemoteMgr::SetUserDebugServer(bool value)
{
    CPlayerPrefs::SetBool(KEY_USER_DEBUG_SERVER, value, Constants::EncryptionPrefs);
}

std::optional<LoadABTestResult> ABTestRemoteMgr::FormatToConfig(const std::string& json)
{
    std::optional<LoadABTestResult> answer = Lumo::JsonHelper::ToObject<LoadABTestResult>(json);
    // Text that does not parse, a code other than 200 and an empty result are all rejected alike,
    // both before saving and when reading back.
    if (!answer || answer->code != 200 || answer->result.empty())
        return std::nullopt;
    return answer;
}

int ABTestRemoteMgr::FormatUserType(const std::string& userType)
{
    // Case is ignored, so "New" counts as new; any other word, or an empty text, gives 0.
    const std::string type = Lumo::CultureInfo::ToLowerInvariant(userType);
    if (type == "new")
        return UserTypeNew;
    if (type == "old")
        return UserTypeOld;
    if (type == "all")
        return UserTypeAll;
    return 0;
}

bool ABTestRemoteMgr::IsDebugServer()
{
    return Lumo::AppConfig::S()->appMode == Lumo::AppConfig::APP_MODE::DebugMode && UserDebugServer();
}

void ABTestRemoteMgr::HandlerRemoteGroups()
{
    if (_groups.empty())
        return;
    const std::string saved =
        CPlayerPrefs::GetString(Constants::KEY_REMOTE_ABTEST_CONFIG, "", Constants::EncryptionPrefs);
    if (saved.empty())
        return;
    std::optional<LoadABTestResult> strategy = FormatToConfig(saved);
    if (!strategy)
        return;
    // Rules run in the order sent, so if two fitting rules name the same test, the later one wins.
    for (const std::shared_ptr<LoadABTestInfo>& info : strategy->result)
    {
        if (!info || info->config.empty())
            continue;
        Lumo::Log::i("[ABTest] 处理服务器分组策略: " + info->name);
        HandlerConfig(*info);
    }
}

void ABTestRemoteMgr::HandlerConfig(const LoadABTestInfo& info)
{
    for (const std::shared_ptr<LoadABTestConfig>& config : info.config)
        if (config)
            ToRemoteGroup(*config);
}

void ABTestRemoteMgr::ToRemoteGroup(const LoadABTestConfig& config)
{
    const std::string& label = config.full_scale_label;
    auto row = _groups.find(label);
    if (row == _groups.end())
    {
        Lumo::Log::i("[ABTest] 不支持的标签 = " + label);
        return;
    }
    Lumo::Log::i("[ABTest] 服务器策略: " + Lumo::JsonHelper::ToJson(config));
    const std::string country =
        Lumo::CultureInfo::ToUpperInvariant(GameScripts::Core::Utilities::LocationUtilities::GetCountyCode());
    // Exclusion is tested first, so a country in both lists is left out. An empty list sets no
    // limit. Only the player's code is upper-cased, so the lists must hold upper-case codes: "us"
    // would not match "US".
    if (!config.exclude_countries.empty() && Contains(config.exclude_countries, country))
    {
        Lumo::Log::i("[ABTest] 排除的国家, Group = " + label + ", country = " + country);
        return;
    }
    if (!config.include_countries.empty() && !Contains(config.include_countries, country))
    {
        Lumo::Log::i("[ABTest] 不包含该国家, Group = " + label + ", country = " + country);
        return;
    }
    const int userType = FormatUserType(config.usertype);
    const bool isNew = AppVersionMgr::S()->State() == AppVersionMgr::UserState::New;
    // Any state other than New counts as old here.
    if (userType == UserTypeAll || (userType == UserTypeNew && isNew) || (userType == UserTypeOld && !isNew))
        GroupWithRemoteConfig(row->second);
    else
        Lumo::Log::i(fmt::format("[ABTest] 用户类型参数不匹配, Group = {0}, UserType = {1}", label, StateName()));
}

void ABTestRemoteMgr::GroupWithRemoteConfig(const ABTestMap::ABTestMapValue& row)
{
    Lumo::Log::i(fmt::format("[ABTest] 服务器分组 Key = {0}, Group = {1}, Label = {2}", row.key, row.value, row.group));
    // Overwrites an existing group and sends no event. A local draw that runs later finds the test
    // grouped and leaves it alone.
    ABTestMgr::S()->SetAbTestGroup(row.key, row.value);
}

Engine::Task<> ABTestRemoteMgr::LoadLastConfigs()
{
    const bool debug = IsDebugServer();
    // Address and key are chosen by the same flag, so they stay a matching pair.
    const std::string server = debug ? Constants::TestServer() : Constants::ServerUrl();
    const std::string key = debug ? Constants::TestServerCryptoKey() : Constants::ServerCryptoKey();
    // A local of the coroutine, so it stays alive while the download is awaited.
    LoadAbTest request;
    Engine::Task<std::optional<std::string>> fetch = request.LoadABTestAsync(server, key);
    const std::optional<std::string> answer = co_await fetch;
    const std::string text = answer.value_or("");
    Lumo::Log::i("[ABTest] json === " + text);
    // A failed or unusable answer ends here, leaving the previously saved rules in force for the
    // next launch.
    if (text.empty() || !FormatToConfig(text))
        co_return;
    // The raw text is stored, not the parsed object, so the next launch parses and checks it
    // again.
    CPlayerPrefs::SetString(Constants::KEY_REMOTE_ABTEST_CONFIG, text, Constants::EncryptionPrefs);
    Lumo::Log::i("[ABTest] 参数校验完成，下次启动后生效 === " + text);
}
