#pragma once
// Backend that draws nothing: the shared batching still runs, so stats() counts what a real backend would draw.
// Used by benchmarks and by headless runs that need no pixels.
#include "Engine/Render/IRenderer.h"

namespace Engine::Render
{

class NullRenderer : public IRenderer
{
public:
    NullRenderer(int width, int height) : IRenderer(width, height) {}
    void Resize(int width, int height) { SetOutputSize(width, height); }

protected:
    void OnBeginFrame(Color) override {}
    void OnSetClip(const std::optional<Rect>&) override {}
    void OnDrawBatch(const Texture2D*, std::span<const Quad>) override {}
    void OnEndFrame() override {}
};

} // namespace Engine::Render
