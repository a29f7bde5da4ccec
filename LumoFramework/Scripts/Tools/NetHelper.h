#pragma once
// Builders of the framework's web requests: every request asks for gzip or deflate answers (decoded by the
// engine) and carries a time-out in whole seconds.
#include "LumoFramework/Scripts/Tools/CustomWebRequest.h"
#include "LumoFramework/Scripts/Tools/CustomWebRequestTexture.h"

#include <memory>
#include <string>

namespace Lumo
{

class NetHelper
{
public:
    static std::shared_ptr<Engine::WebRequest> GetUnityWebRequest(const std::string& url, int timeOut);
    static std::shared_ptr<CustomWebRequest> GetWebRequestStr(const std::string& url, int timeOut,
                                                              CustomWebRequest::FinishAction success,
                                                              CustomWebRequest::FailedAction failed);
    // A JSON POST; the body is logged, so it must not carry secrets.
    static std::shared_ptr<CustomWebRequest> GetWebPost(const std::string& url, const std::string& body, int timeOut,
                                                        CustomWebRequest::FinishAction success,
                                                        CustomWebRequest::FailedAction failed);
    static std::shared_ptr<Engine::WebRequest> GetWebRequestTexture(const std::string& url, int timeOut);

private:
    static std::shared_ptr<Engine::WebRequest> Prepare(std::shared_ptr<Engine::WebRequest> request, int timeOut);
};

} // namespace Lumo
