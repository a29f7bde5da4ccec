// Start-up registration of the render module's asset loaders: ".png" files load as textures (built-in resources and
// bundle entries alike). Idempotent.
#pragma once

namespace Engine
{

void RegisterRenderAssets();

} // namespace Engine
