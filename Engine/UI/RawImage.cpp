/*
 * Draws one quad showing the selected part of a texture, and can resize the rect to that part.
 */
#include "Engine/UI/RawImage.h"

#include "Engine/Core/GameObject.h"

namespace Engine
{

void RawImage::SetNativeSize()
{
    const Texture2D* t = texture();
    RectTransform* rect = rectTransform();
    if (!t || !rect)
        return;
    // With equal anchors sizeDelta is the whole size: a 256-pixel-wide texture at uv width 0.5
    // gives 128.
    rect->SetAnchorMax(rect->anchorMin());
    rect->SetSizeDelta({t->width() * m_UVRect.width, t->height() * m_UVRect.height});
}

void RawImage::OnPopulateMesh(std::vector<Render::Quad>& quads, const Rect& rect)
{
    quads.push_back(Render::Quad::FromRect(rect, color(), m_UVRect));
}

} // namespace Engine
