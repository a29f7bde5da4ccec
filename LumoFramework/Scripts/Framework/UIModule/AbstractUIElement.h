#pragma once
// The empty view base of pages and panels.
#include "Engine/Core/MonoBehaviour.h"
#include "LumoFramework/Scripts/Framework/UIModule/PageDefine.h"

namespace Lumo
{

class AbstractUIElement : public Engine::MonoBehaviour, public IView
{
};

} // namespace Lumo
