#pragma once
// Registers the localisation's component types for templates and Instantiate; call once at start-up, after
// Engine::RegisterEngineComponents.
namespace Lumo
{

void RegisterI18NComponents();

} // namespace Lumo
