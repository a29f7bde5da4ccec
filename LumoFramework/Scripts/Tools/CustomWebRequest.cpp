/*
 * Drives one web request as a routine: SendWebRequest passes a shared pointer to its own object to
 * Run, which starts the request, yields until it is done, then logs the outcome and calls the
 * matching callback.
 */
#include "LumoFramework/Scripts/Tools/CustomWebRequest.h"

#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"

#include <fmt/format.h>
#include <utility>

namespace Lumo
{

CustomWebRequest::CustomWebRequest(std::shared_ptr<Engine::WebRequest> request, FinishAction success,
                                   FailedAction failed)
    : m_Request(std::move(request)), m_FinishAction(std::move(success)), m_FailedAction(std::move(failed))
{
}

Engine::Routine CustomWebRequest::SendWebRequest()
{
    // Throws std::bad_weak_ptr if no shared_ptr owns the object.
    return Run(shared_from_this());
}

Engine::Routine CustomWebRequest::Run(std::shared_ptr<CustomWebRequest> self)
{
    std::shared_ptr<Engine::WebRequest> request = self->m_Request;
    Log::Log_Net("send custom web url:" + request->url());
    request->SendWebRequest();
    Engine::WaitUntil done{[request] { return request->isDone(); }};
    co_yield std::move(done);

    if (request->result() == Engine::WebRequest::Result::Success)
    {
        self->isSuccess = true;
        // Emptying the member first lets the callback and its captures go after the call, even if
        // they hold this wrapper.
        FinishAction success = std::exchange(self->m_FinishAction, nullptr);
        if (success)
            success(request->text());
    }
    else
    {
        Log::ErrorLog_Net(fmt::format("custom web error:{0},code={1},url={2}", request->error(),
                                      request->responseCode(), request->url()));
        FailedAction failed = std::exchange(self->m_FailedAction, nullptr);
        if (failed)
            failed();
    }
    // From here web() returns null; the callbacks above still see the request.
    self->m_Request.reset();
}

} // namespace Lumo
