// Draws the particles of the ParticleSystem on the same object, in the UI: each particle is a square of its size
// centred on its position (the system's local space), in its colour times color(), textured with the system's
// sprite (plain colour without one).
// - It sorts on its own (see ISortedGraphic): particles of a higher sortingOrder draw over lower ones and over
//   canvases of a lower order, whatever the hierarchy; masks above it do not clip it. Outside a canvas nothing is
//   drawn. It is no raycast target unless set.
// - Its material instance is a set of float properties. A clipping rectangle set as "_MinX", "_MinY", "_MaxX",
//   "_MaxY" (all four; root-canvas units / 100, as EffectMask writes them) discards the parts of particles outside
//   it: quads are cut to the rectangle (its bounds, when the object is turned against the root canvas).
#pragma once

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/CanvasTraversal.h"
#include "Engine/UI/Graphic.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Engine
{

class ParticleSystemRenderer final : public Graphic, public ISortedGraphic
{
    ENGINE_COMPONENT_DERIVED(ParticleSystemRenderer, Graphic, sortingOrder, sortingLayerName)

public:
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";

    ParticleSystemRenderer() { SetRaycastTarget(false); }

    void SetMaterialFloat(std::string_view property, float value) { m_Floats[std::string(property)] = value; }
    // `fallback` when the property was never set.
    float GetMaterialFloat(std::string_view property, float fallback = 0) const;

    int sortingLayerValue() const override;
    int sortingOrderValue() const override { return sortingOrder; }
    const Texture2D* mainTexture() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnPopulateMesh(std::vector<Render::Quad>& quads, const Rect& rect) override;

private:
    std::optional<float> FindMaterialFloat(std::string_view property) const;
    // The clipping rectangle in this object's local space, when the material has one.
    std::optional<Rect> LocalClip() const;

    std::map<std::string, float, std::less<>> m_Floats;
};

} // namespace Engine
