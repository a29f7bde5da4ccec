/*
 * Collects the push token from three sources and sends it on through one path. Init tries the
 * saved token and then the native one, while Start waits for Firebase before subscribing to token
 * events. Whatever the source, the token is stored in SaveData first and UpdateToken runs
 * afterwards, because PostFcmToken reads it back from there. UpdateToken makes sure an IP reply is
 * stored before it uploads.
 */
#include "GameScripts/Manager/FCMMgr.h"

#include "Engine/Tasks/MainThreadDispatcher.h"
#include "GameScripts/Data/FirebaseEvent.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Helper/EventHelper.h"
#include "GameScripts/Net/LoadIp.h"
#include "GameScripts/Net/PostFCMToken.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "Notification/Scripts/NotificationUtilities.h"
#include "Sdk/Messaging/FirebaseMessaging.h"
#include "SdkAdapter/EventReports/EventReportMgr.h"
#include "SdkAdapter/Firebase/FirebaseMgr.h"

#include <fmt/format.h>

namespace
{

constexpr size_t kShownChars = 8;

} // namespace

bool FCMMgr::IsTokenText(const std::string& token)
{
    if (token.empty() || token.size() > kMaxTokenLength)
        return false;
    // The cast matters because isalnum is undefined for negative char values, which bytes above
    // 127 can be.
    for (const char c : token)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == ':' || c == '-' || c == '_'))
            return false;
    return true;
}

std::string FCMMgr::Shown(const std::string& token)
{
    // An empty token is fine here and shows as "... (0 chars)".
    return fmt::format("{}... ({} chars)", token.substr(0, kShownChars), token.size());
}

void FCMMgr::Init()
{
    PostToken();
}

void FCMMgr::Start()
{
    Engine::Ref<FCMMgr> self(this);
    FirebaseMgr::S()->TryAddInitAction(
        [self]
        {
            // The action may run after this object is gone, so the reference is tested first.
            if (self)
                self->SubscribeToFirebaseMessaging();
        });
}

void FCMMgr::SubscribeToFirebaseMessaging()
{
    // The SDK answers on its own thread, where the framework's queue component may not exist (it is a scene
    // singleton): post straight to the engine's main-thread queue it forwards to.
    Engine::Ref<FCMMgr> self(this);
    Sdk::FirebaseMessaging::AddTokenReceived(
        [self](const std::string& token)
        {
            // The token is captured by copy because the task outlives the callback's argument. The
            // object is tested inside the task, since it can go away while the task is queued.
            Engine::MainThreadDispatcher::Post(
                [self, token]
                {
                    if (self)
                        self->OnTokenReceived(token);
                });
        });
    Sdk::FirebaseMessaging::AddMessageReceived(
        [](const std::string& from) {
            Engine::MainThreadDispatcher::Post([from]
                                               { Lumo::Log::i("[FirebaseMessageMgr] OnMessageReceived:" + from); });
        });
}

void FCMMgr::PostToken()
{
    std::string token = SaveData::FCMToken();
    Lumo::Log::i("[FirebaseMessageMgr] PostToken: token = " + Shown(token));
    if (token.empty())
    {
        token = Kelvo::Notification::NotificationUtilities::GetFirebaseMessageToken();
        Lumo::Log::i("[FirebaseMessageMgr] PostToken: use native token = " + Shown(token));
        if (!token.empty())
            SaveData::SetFCMToken(token);
    }
    if (!token.empty())
        UpdateToken().Forget();
}

void FCMMgr::OnTokenReceived(const std::string& token)
{
    Lumo::Log::i("[FirebaseMessageMgr] OnTokenReceived: " + Shown(token));
    SaveData::SetFCMToken(token);
    UpdateToken().Forget();
}

void FCMMgr::OnUnityNotificationTokenReceived(const std::string& token)
{
    // Checked before anything is stored, so a refused token leaves the saved one in place. The
    // warning gives the length only.
    if (!IsTokenText(token))
    {
        Lumo::Log::w(fmt::format("[FirebaseMessageMgr] OnUnityNotificationTokenReceived: token refused ({} chars)",
                                 token.size()));
        return;
    }
    Lumo::Log::i("[FirebaseMessageMgr] OnUnityNotificationTokenReceived: " + Shown(token));
    SaveData::SetFCMToken(token);
    UpdateToken().Forget();
}

Engine::Task<> FCMMgr::UpdateToken()
{
    std::string ip = SaveData::IpInfo();
    if (ip.empty())
    {
        LoadIp lookup;
        std::optional<std::string> body = co_await lookup.LoadIPAsync(5);
        // Without a reply nothing is uploaded or reported. The token stays saved, and PostToken
        // tries it again at the next Init.
        if (!body || body->empty())
            co_return;
        ip = *body;
        // Must come before PostFcmToken, which takes the IP reply from SaveData.
        SaveData::SetIpInfo(ip);
    }
    PostFcmToken();
    EventReportMgr::S()->UpdateIpInfo(ip);
}

void FCMMgr::PostFcmToken()
{
    // Read here rather than passed in, so a token that arrived during the lookup is the one sent.
    const std::string token = SaveData::FCMToken();
    Lumo::Log::i("[PostFCMToken] " + Shown(token));
    if (token.empty())
        return;
    PostFCMToken().PostToken(token, SaveData::IpInfo());
    EventHelper::LogEvent(FirebaseEvent::User_FCM_Token, "token", token);
}
