#pragma once
// Desktop stand-in for the push-messaging SDK: hands out one stable registration token per data folder, kept in
// "<data>/sdk/push_token.txt" (made on first use: 11 letters and digits, ":", then 140 of letters, digits, "-"
// and "_", the shape of a real token). Subscribing starts the SDK's own thread, which delivers the token to the
// token listeners after a latency ("latencyMs" of "<data>/sdk/messaging.json", default 300) on that thread, as the
// real SDK calls back off the main thread. Messages never arrive on a desktop; the listener list exists for the
// call surface.
//
// Decisions:
// - One delivery thread per subscription; Shutdown (and World::Reset) joins them, so no thread outlives the
//   listeners it calls. The listener lists are guarded by one lock.
// - A token file that is not of that shape is replaced by a new token.
#include <functional>
#include <string>

namespace Sdk
{

class FirebaseMessaging
{
public:
    using TokenListener = std::function<void(const std::string& token)>;
    using MessageListener = std::function<void(const std::string& from)>;

    static void AddTokenReceived(TokenListener listener);
    static void AddMessageReceived(MessageListener listener);
    // The token of the data folder (made and saved on first use).
    static std::string Token(const std::string& dataDir);
    static std::string TokenPath(const std::string& dataDir);
    static void Shutdown();
};

} // namespace Sdk
