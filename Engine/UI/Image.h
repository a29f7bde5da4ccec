#pragma once
// A sprite (or, without one, a plain colour) drawn into the rect.
// - Simple: the sprite stretched over the rect (preserveAspect fits it inside, placed by the pivot).
// - Sliced: nine-slice by the sprite's border, corners at their size in canvas units (border pixels divided by
//   pixelsPerUnit()), scaled down together when the rect is smaller than two borders; fillCenter false leaves
//   the middle out. A sprite without a border draws as Simple. Tiled draws as Sliced.
// - Filled: Horizontal / Vertical cut the rect (and the sprite's uvs) at fillAmount from the fillOrigin side;
//   Radial90 / 180 / 360 sweep an angle around a corner, an edge's middle or the centre, clockwise unless
//   fillClockwise is false, in quads whose corners are moved along the edges (the usual radial cut).
// As a layout element it asks for the sprite's size in canvas units (the border sum for Sliced), nothing without
// a sprite. The sprite is an asset owned by whoever loaded it; the image holds a Ref and draws plain colour once
// it is gone.
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/ILayoutElement.h"

namespace Engine
{

class Image : public Graphic, public ILayoutElement
{
public:
    enum class Type
    {
        Simple,
        Sliced,
        Tiled,
        Filled,
    };
    enum class FillMethod
    {
        Horizontal,
        Vertical,
        Radial90,
        Radial180,
        Radial360,
    };
    // fillOrigin values per method.
    enum class OriginHorizontal
    {
        Left,
        Right,
    };
    enum class OriginVertical
    {
        Bottom,
        Top,
    };
    enum class Origin90
    {
        BottomLeft,
        TopLeft,
        TopRight,
        BottomRight,
    };
    enum class Origin180
    {
        Bottom,
        Left,
        Top,
        Right,
    };
    enum class Origin360
    {
        Bottom,
        Right,
        Top,
        Left,
    };

private:
    ENGINE_COMPONENT_DERIVED(Image, Graphic, m_Sprite, m_Type, m_PreserveAspect, m_FillCenter, m_FillMethod,
                             m_FillAmount, m_FillClockwise, m_FillOrigin)

public:
    Sprite* sprite() const { return m_Sprite.Get(); }
    void SetSprite(Sprite* value) { m_Sprite = value; }
    Type type() const { return m_Type; }
    void SetType(Type value) { m_Type = value; }
    bool preserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool value) { m_PreserveAspect = value; }
    bool fillCenter() const { return m_FillCenter; }
    void SetFillCenter(bool value) { m_FillCenter = value; }
    FillMethod fillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod value) { m_FillMethod = value; }
    float fillAmount() const { return m_FillAmount; }
    void SetFillAmount(float value) { m_FillAmount = Mathf::Clamp01(value); }
    bool fillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool value) { m_FillClockwise = value; }
    int fillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int value) { m_FillOrigin = value; }

    bool hasBorder() const;
    // Sprite pixels per canvas unit: the sprite's pixelsPerUnit over the canvas's reference pixels per unit.
    float pixelsPerUnit() const;

    const Texture2D* mainTexture() const override;
    // A sliced image's slices share their edges.
    bool snapCornersToPixels() const override;
    // Sizes the rect to the sprite (anchors collapsed to anchorMin).
    void SetNativeSize() override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override;
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override;
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

protected:
    void OnPopulateMesh(std::vector<Render::Quad>& quads, const Rect& rect) override;

private:
    Rect DrawingRect(const Rect& rect) const;
    void PopulateSliced(std::vector<Render::Quad>& quads, const Rect& rect) const;
    void PopulateFilled(std::vector<Render::Quad>& quads, const Rect& rect) const;

    Ref<Sprite> m_Sprite;
    Type m_Type = Type::Simple;
    bool m_PreserveAspect = false;
    bool m_FillCenter = true;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1.0f;
    bool m_FillClockwise = true;
    int m_FillOrigin = 0;
};

ENGINE_ENUM(Image::Type, Simple, Sliced, Tiled, Filled)
ENGINE_ENUM(Image::FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)

} // namespace Engine
