/*
 * Keeps the cached bounds in step with centre and size, so the hit test only compares stored
 * values.
 */
#include "LumoFramework/Scripts/Tools/Math/Rect2D.h"

namespace Lumo
{

Rect2D::Rect2D(float x, float y, float width, float height) : m_X(x), m_Y(y), m_Width(width), m_Height(height)
{
    UpdateValue();
}

void Rect2D::SetX(float value)
{
    m_X = value;
    UpdateValue();
}

void Rect2D::SetY(float value)
{
    m_Y = value;
    UpdateValue();
}

void Rect2D::SetWidth(float value)
{
    m_Width = value;
    UpdateValue();
}

void Rect2D::SetHeight(float value)
{
    m_Height = value;
    UpdateValue();
}

// Every change of centre or size must end here, or IsInRect tests old bounds. Centre 10 with width
// 4 gives 8..12.
void Rect2D::UpdateValue()
{
    m_MinX = m_X - m_Width / 2;
    m_MaxX = m_X + m_Width / 2;
    m_MinY = m_Y - m_Height / 2;
    m_MaxY = m_Y + m_Height / 2;
}

bool Rect2D::IsInRect(float x, float y) const
{
    return m_MinX <= x && x <= m_MaxX && m_MinY <= y && y <= m_MaxY;
}

} // namespace Lumo
