#pragma once
// The top-layer panel that holds the effect manager's UI effects (fixed UI id EngineUI::UIParticlePanel, cached
// once closed).
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"

namespace Lumo
{

class UIParticlePanel : public AbstractPanel
{
    ENGINE_COMPONENT_DERIVED(UIParticlePanel, AbstractPanel)
};

} // namespace Lumo
