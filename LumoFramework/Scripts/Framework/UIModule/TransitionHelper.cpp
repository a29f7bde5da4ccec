/*
 * Hands the builder itself to the transition panel; shared_from_this needs a shared_ptr owner,
 * which CreateBuilder provides.
 */
#include "LumoFramework/Scripts/Framework/UIModule/TransitionHelper.h"

#include "LumoFramework/Scripts/Framework/UIModule/EngineUI.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"

namespace Lumo
{

void TransitionHelper::OpenParam::Open()
{
    UIMgr::S()->OpenTopPanel(EngineUI::TransitionPanel, nullptr, Engine::Args(shared_from_this()));
}

} // namespace Lumo
