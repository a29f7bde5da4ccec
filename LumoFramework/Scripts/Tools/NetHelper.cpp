/*
 * Builds GET and POST requests through one shared preparation step, so they get the same headers
 * and time-out rules. The text and JSON forms then wrap the engine request in a CustomWebRequest
 * together with the caller's success and failure callbacks, while the other forms hand back the
 * engine request itself.
 */
#include "LumoFramework/Scripts/Tools/NetHelper.h"

#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"

#include <utility>

namespace Lumo
{

// Changes the given request and returns the same object, so that creation and setup fit in one
// expression. The request must not be null.
std::shared_ptr<Engine::WebRequest> NetHelper::Prepare(std::shared_ptr<Engine::WebRequest> request, int timeOut)
{
    request->SetRequestHeader("Accept-Encoding", "gzip,deflate");
    request->SetTimeout(timeOut);
    return request;
}

std::shared_ptr<Engine::WebRequest> NetHelper::GetUnityWebRequest(const std::string& url, int timeOut)
{
    return Prepare(Engine::WebRequest::Get(url), timeOut);
}

std::shared_ptr<CustomWebRequest> NetHelper::GetWebRequestStr(const std::string& url, int timeOut,
                                                              CustomWebRequest::FinishAction success,
                                                              CustomWebRequest::FailedAction failed)
{
    return std::make_shared<CustomWebRequest>(GetUnityWebRequest(url, timeOut), std::move(success), std::move(failed));
}

std::shared_ptr<CustomWebRequest> NetHelper::GetWebPost(const std::string& url, const std::string& body, int timeOut,
                                                        CustomWebRequest::FinishAction success,
                                                        CustomWebRequest::FailedAction failed)
{
    Log::i("upload body=" + body);
    auto request = Prepare(Engine::WebRequest::Post(url, body, "application/json;charset=utf-8"), timeOut);
    return std::make_shared<CustomWebRequest>(std::move(request), std::move(success), std::move(failed));
}

// Differs from GetUnityWebRequest only in logging the address first; it takes no callbacks.
std::shared_ptr<Engine::WebRequest> NetHelper::GetWebRequestTexture(const std::string& url, int timeOut)
{
    Log::i(url);
    return GetUnityWebRequest(url, timeOut);
}

} // namespace Lumo
