#pragma once
// One web request run as a routine of the frame loop, its outcome turned into a one-shot success or failure
// callback with the framework's network log lines:
//   auto wrapper = NetHelper::GetWebRequestStr(url, 10, onText, onFailed);
//   someBehaviour->StartCoroutine(wrapper->SendWebRequest());
//
// Decisions:
// - Made shared (NetHelper does it); the routine holds the wrapper, so dropping it while the request runs is safe.
// - One attempt, one callback; the request is released when the routine ends. A second run is not supported.
#include "Engine/Net/WebRequest.h"
#include "Engine/Routines/Routine.h"

#include <functional>
#include <memory>
#include <string>

namespace Lumo
{

class CustomWebRequest : public std::enable_shared_from_this<CustomWebRequest>
{
public:
    using FinishAction = std::function<void(const std::string& text)>;
    using FailedAction = std::function<void()>;

    CustomWebRequest(std::shared_ptr<Engine::WebRequest> request, FinishAction success, FailedAction failed);

    Engine::Routine SendWebRequest();
    const std::shared_ptr<Engine::WebRequest>& web() const { return m_Request; }

    bool isSuccess = false;

private:
    static Engine::Routine Run(std::shared_ptr<CustomWebRequest> self);

    std::shared_ptr<Engine::WebRequest> m_Request;
    FinishAction m_FinishAction;
    FailedAction m_FailedAction;
};

} // namespace Lumo
