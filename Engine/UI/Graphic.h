#pragma once
// Base of everything the UI draws. A graphic fills quads in its RectTransform's local space (y up, the rect's
// coordinates) each time it is drawn; the UI system maps them to the screen, multiplies their colours by the
// cross-fade tint and the canvas-group alpha, clips them by the masks above and hands them to the renderer.
// Nothing is cached between frames except what a graphic keeps itself (Text keeps its rendered texture).
// - The tint (what a canvas renderer colour is elsewhere) is separate from color(): selectables animate it for
//   their colour transitions without touching the colour scripts set. CrossFadeColor / CrossFadeAlpha animate it
//   over a duration of scaled or unscaled time; it is evaluated when drawn, so a fade costs no per-frame work.
// - grey() is the grey material: the graphic is drawn desaturated (luminance 0.299 r + 0.587 g + 0.114 b), its
//   texture through a greyscale copy made once per texture version and kept while the texture lives.
// - Hit tests use the rect; a graphic is hit only with raycastTarget set, even when fully transparent.
// - Graphics and canvases belong on objects with a RectTransform (GameObject::Create(name, parent, true)); under a
//   plain Transform a node has an empty rect.
// Subclasses from other modules override OnPopulateMesh and mainTexture.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Rect.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Render/IRenderer.h"

#include <vector>

namespace Engine
{

class Canvas;
class Texture2D;

class Graphic : public MonoBehaviour
{
    ENGINE_COMPONENT(Graphic, m_Color, m_RaycastTarget, m_Grey)

public:
    Color color() const { return m_Color; }
    void SetColor(Color value) { m_Color = value; }
    bool raycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool value) { m_RaycastTarget = value; }
    bool grey() const { return m_Grey; }
    void SetGrey(bool value) { m_Grey = value; }

    RectTransform* rectTransform() const;
    // The nearest enabled canvas at or above this object.
    Canvas* canvas() const;

    // The tint at this moment.
    Color tintColor() const;
    void SetTintColor(Color value);
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // The texture the quads sample, or nullptr for plain colour.
    virtual const Texture2D* mainTexture() const { return nullptr; }
    virtual void SetNativeSize() {}

    // Quads for drawing `rect` (the node's local rect), before tint and group alpha, rewritten by the object's
    // mesh effects (BaseMeshEffect). Called by the UI system.
    void PopulateMesh(std::vector<Render::Quad>& quads, const Rect& rect);
    // mainTexture(), or its greyscale copy for a grey graphic.
    const Texture2D* drawTexture() const;
    // Drawn with its bottom-left corner on a whole pixel (text stays sharp).
    virtual bool snapToPixels() const { return false; }
    // Every quad corner rounded to a whole pixel: quads that share an edge then meet exactly, where renderers that
    // cut each quad to whole pixels on its own would leave a gap or an overlap.
    virtual bool snapCornersToPixels() const { return false; }

    static Color Desaturate(Color c);

protected:
    // Default: the rect in color().
    virtual void OnPopulateMesh(std::vector<Render::Quad>& quads, const Rect& rect);
    // True when the subclass draws grey itself (its texture is already grey).
    virtual bool bakesGrey() const { return false; }

private:
    Color m_Color = Color::white();
    bool m_RaycastTarget = true;
    bool m_Grey = false;

    struct Fade
    {
        Color from = Color::white();
        Color to = Color::white();
        float start = 0.0f;
        float duration = 0.0f;
        bool unscaled = true;
    };
    Fade m_Fade;
};

} // namespace Engine
