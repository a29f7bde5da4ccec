#pragma once
// Registers the game's component types for templates and Instantiate; call once at start-up, after the engine's
// and the framework's registrations.
namespace MainGame
{

void RegisterGameComponents();

} // namespace MainGame
