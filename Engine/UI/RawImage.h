#pragma once
// A texture (a part of it, by uvRect in 0..1 texture coordinates, y up) drawn over the rect; plain colour without
// one. The texture is owned elsewhere; the image holds a Ref.
#include "Engine/Core/Ref.h"
#include "Engine/Math/Rect.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/UI/Graphic.h"

namespace Engine
{

class RawImage : public Graphic
{
    ENGINE_COMPONENT_DERIVED(RawImage, Graphic, m_Texture, m_UVRect)

public:
    Texture2D* texture() const { return m_Texture.Get(); }
    void SetTexture(Texture2D* value) { m_Texture = value; }
    Rect uvRect() const { return m_UVRect; }
    void SetUVRect(Rect value) { m_UVRect = value; }

    const Texture2D* mainTexture() const override { return m_Texture.Get(); }
    // Sizes the rect to the shown part of the texture, in pixels (anchors collapsed to anchorMin).
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(std::vector<Render::Quad>& quads, const Rect& rect) override;

private:
    Ref<Texture2D> m_Texture;
    Rect m_UVRect{0, 0, 1, 1};
};

} // namespace Engine
