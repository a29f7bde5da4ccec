#pragma once
// Start-up registration of the engine's own component types (Transform and RectTransform need none: they are part
// of every node). Call once before loading templates or instantiating; calling again does nothing new. Each engine
// module with components adds its RegisterXxxComponents() call here.
namespace Engine
{

void RegisterEngineComponents();

} // namespace Engine
