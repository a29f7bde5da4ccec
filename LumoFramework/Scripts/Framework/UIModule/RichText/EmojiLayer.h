#pragma once
// The quads an EmojiText draws from its emoji sheet, on a child that covers the text's rect (a graphic draws one
// texture, and the text's own is its rasterised glyphs). The text sets them on each of its draws, just before
// this child is drawn.
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/UI/Graphic.h"

#include <vector>

namespace Lumo
{

class EmojiLayer : public Engine::Graphic
{
    ENGINE_COMPONENT_DERIVED(EmojiLayer, Engine::Graphic)

public:
    void SetQuads(Engine::Texture2D* sheet, std::vector<Engine::Render::Quad> quads)
    {
        m_Sheet = sheet;
        m_Quads = std::move(quads);
    }
    const std::vector<Engine::Render::Quad>& quads() const { return m_Quads; }
    const Engine::Texture2D* mainTexture() const override { return m_Sheet.Get(); }

protected:
    void OnPopulateMesh(std::vector<Engine::Render::Quad>& quads, const Engine::Rect&) override
    {
        if (m_Sheet)
            quads.insert(quads.end(), m_Quads.begin(), m_Quads.end());
    }

private:
    Engine::Ref<Engine::Texture2D> m_Sheet;
    std::vector<Engine::Render::Quad> m_Quads;
};

} // namespace Lumo
