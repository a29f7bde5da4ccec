#pragma once
// Registers the UI toolkit's component types for templates and Instantiate; called by RegisterEngineComponents.
namespace Engine
{

void RegisterUIComponents();

} // namespace Engine
