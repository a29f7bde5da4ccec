#pragma once
// Registers the UI framework's component types (the UI root, canvas markers, order observers and the script
// panel) for templates and Instantiate; call once at start-up, after Engine::RegisterEngineComponents. Panel
// classes of the game register themselves with their own library.
namespace Lumo
{

void RegisterUIModuleComponents();

} // namespace Lumo
