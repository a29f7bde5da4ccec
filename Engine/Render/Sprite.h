#pragma once
// A rectangle of a texture with a pivot, a 9-slice border and a pixels-per-unit scale.
// Coordinates follow the engine's y-up convention: rect() is in texture pixels measured from the texture's
// bottom-left corner; border() is (left, bottom, right, top) in pixels; Create takes the pivot normalised to the
// rect (0.5, 0.5 = centre) while pivot() reports it in pixels from the rect's bottom-left corner, as callers that
// copy a sprite expect. A sprite co-owns its texture.
#include "Engine/Core/Object.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector4.h"
#include "Engine/Render/Texture2D.h"

#include <memory>
#include <string>

namespace Engine
{

class Sprite : public Object
{
public:
    // nullptr with a logged error when the texture is missing, the rect is empty or leaves the texture, or the
    // border does not fit inside the rect.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, Vector4 border = {}, std::string name = {});

    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 normalizedPivot, float pixelsPerUnit, Vector4 border,
           std::string name);

    const std::shared_ptr<Texture2D>& texture() const { return m_Texture; }
    Rect rect() const { return m_Rect; }
    Rect textureRect() const { return m_Rect; }
    Vector2 pivot() const { return {m_Pivot.x * m_Rect.width, m_Pivot.y * m_Rect.height}; }
    Vector2 normalizedPivot() const { return m_Pivot; }
    Vector4 border() const { return m_Border; }
    float pixelsPerUnit() const { return m_PixelsPerUnit; }
    // rect() in 0..1 texture coordinates (y up), what a quad samples.
    Rect uvRect() const;

private:
    std::shared_ptr<Texture2D> m_Texture;
    Rect m_Rect;
    Vector2 m_Pivot;
    float m_PixelsPerUnit;
    Vector4 m_Border;
};

} // namespace Engine
