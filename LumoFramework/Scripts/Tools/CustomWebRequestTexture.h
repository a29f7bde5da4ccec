#pragma once
// CustomWebRequest for an image: the success callback receives the decoded texture. An answer that is not an
// image the engine can decode is a failure, not a success without a texture.
#include "Engine/Net/WebRequest.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Routines/Routine.h"

#include <functional>
#include <memory>

namespace Lumo
{

class CustomWebRequestTexture : public std::enable_shared_from_this<CustomWebRequestTexture>
{
public:
    using FinishAction = std::function<void(const std::shared_ptr<Engine::Texture2D>& texture)>;
    using FailedAction = std::function<void()>;

    CustomWebRequestTexture(std::shared_ptr<Engine::WebRequest> request, FinishAction success, FailedAction failed);

    Engine::Routine SendWebRequest();
    const std::shared_ptr<Engine::WebRequest>& web() const { return m_Request; }

    bool isSuccess = false;

private:
    static Engine::Routine Run(std::shared_ptr<CustomWebRequestTexture> self);

    std::shared_ptr<Engine::WebRequest> m_Request;
    FinishAction m_FinishAction;
    FailedAction m_FailedAction;
};

} // namespace Lumo
