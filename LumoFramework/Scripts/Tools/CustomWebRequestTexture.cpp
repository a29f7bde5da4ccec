/*
 * Fetches an image in a routine: Run starts the request, yields until it is done and decodes the
 * received bytes into a texture. A failed request and undecodable data meet in one failure branch,
 * so the texture pointer alone decides which callback runs.
 */
#include "LumoFramework/Scripts/Tools/CustomWebRequestTexture.h"

#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"

#include <string>
#include <utility>

namespace Lumo
{

CustomWebRequestTexture::CustomWebRequestTexture(std::shared_ptr<Engine::WebRequest> request, FinishAction success,
                                                 FailedAction failed)
    : m_Request(std::move(request)), m_FinishAction(std::move(success)), m_FailedAction(std::move(failed))
{
}

Engine::Routine CustomWebRequestTexture::SendWebRequest()
{
    return Run(shared_from_this());
}

Engine::Routine CustomWebRequestTexture::Run(std::shared_ptr<CustomWebRequestTexture> self)
{
    std::shared_ptr<Engine::WebRequest> request = self->m_Request;
    Log::i("send custom web url:" + request->url());
    request->SendWebRequest();
    Engine::WaitUntil done{[request] { return request->isDone(); }};
    co_yield std::move(done);

    std::shared_ptr<Engine::Texture2D> texture;
    // Starts as the request's own error text; a decoding failure replaces it, since the request
    // itself succeeded.
    std::string error = request->error();
    if (request->result() == Engine::WebRequest::Result::Success)
    {
        texture = Engine::Texture2D::LoadFromMemory(request->bytes(), request->url());
        if (!texture)
            error = "the answer is not an image";
    }
    if (texture)
    {
        self->isSuccess = true;
        // Taken out of the member before the call, so a callback that captures this wrapper does
        // not keep it alive afterwards.
        FinishAction success = std::exchange(self->m_FinishAction, nullptr);
        if (success)
            success(texture);
    }
    else
    {
        Log::e("custom web error:" + error + ",url=" + request->url());
        FailedAction failed = std::exchange(self->m_FailedAction, nullptr);
        if (failed)
            failed();
    }
    self->m_Request.reset();
}

} // namespace Lumo
