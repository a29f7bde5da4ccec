// A rectangle given by its centre and size, with its bounds cached: after construction and after every setter,
// min = centre - size / 2 and max = centre + size / 2 on each axis.
#pragma once

namespace Lumo
{

class Rect2D
{
public:
    Rect2D(float x, float y, float width, float height);

    float x() const { return m_X; }
    float y() const { return m_Y; }
    float width() const { return m_Width; }
    float height() const { return m_Height; }
    void SetX(float value);
    void SetY(float value);
    void SetWidth(float value);
    void SetHeight(float value);

    float xMin() const { return m_MinX; }
    float xMax() const { return m_MaxX; }
    float yMin() const { return m_MinY; }
    float yMax() const { return m_MaxY; }

    void UpdateValue();
    // Edges included.
    bool IsInRect(float x, float y) const;

private:
    float m_X;
    float m_Y;
    float m_Width;
    float m_Height;
    float m_MinX = 0;
    float m_MinY = 0;
    float m_MaxX = 0;
    float m_MaxY = 0;
};

} // namespace Lumo
