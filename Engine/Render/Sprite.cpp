/*
 * Builds sprites that are views of part of a texture. Create checks its arguments in turn and
 * returns null with a logged error at the first that fails. The constructor checks nothing, so
 * uvRect counts on Create having refused a null or zero-sized texture.
 */
#include "Engine/Render/Sprite.h"

#include "Engine/Core/Debug.h"

#include <fmt/format.h>

namespace Engine
{

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border, std::string name)
{
    if (!texture)
    {
        Debug::LogError(fmt::format("Sprite {}: no texture", name));
        return nullptr;
    }
    bool inside = rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 &&
                  rect.x + rect.width <= texture->width() && rect.y + rect.height <= texture->height();
    if (!inside)
    {
        Debug::LogError(fmt::format("Sprite {}: rect ({}, {}, {}, {}) is not inside its {}x{} texture", name, rect.x,
                                    rect.y, rect.width, rect.height, texture->width(), texture->height()));
        return nullptr;
    }
    // x and z share the width, y and w the height; borders that use up the whole rect are still
    // accepted.
    bool borderFits = border.x >= 0 && border.y >= 0 && border.z >= 0 && border.w >= 0 &&
                      border.x + border.z <= rect.width && border.y + border.w <= rect.height;
    if (!borderFits)
    {
        Debug::LogError(fmt::format("Sprite {}: border ({}, {}, {}, {}) does not fit its {}x{} rect", name, border.x,
                                    border.y, border.z, border.w, rect.width, rect.height));
        return nullptr;
    }
    // The negated comparison refuses NaN as well as zero and negative values.
    if (!(pixelsPerUnit > 0))
    {
        Debug::LogError(fmt::format("Sprite {}: pixels per unit {} must be positive", name, pixelsPerUnit));
        return nullptr;
    }
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, border, std::move(name));
}

Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 normalizedPivot, float pixelsPerUnit,
               Vector4 border, std::string name)
    : Object(std::move(name)), m_Texture(std::move(texture)), m_Rect(rect), m_Pivot(normalizedPivot),
      m_PixelsPerUnit(pixelsPerUnit), m_Border(border)
{
}

Rect Sprite::uvRect() const
{
    // Pixels become fractions of the texture: in a 256x128 one, the rect (64, 32, 128, 64) gives
    // (0.25, 0.25, 0.5, 0.5).
    float w = static_cast<float>(m_Texture->width());
    float h = static_cast<float>(m_Texture->height());
    return {m_Rect.x / w, m_Rect.y / h, m_Rect.width / w, m_Rect.height / h};
}

} // namespace Engine
