#pragma once
// A component that rewrites the quads of the graphic on its object each time the graphic is drawn, after the
// graphic built them (effects run in component order). Only enabled, active effects run; while none exists,
// graphics skip the search for them.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Math/Rect.h"
#include "Engine/Render/IRenderer.h"

#include <vector>

namespace Engine
{

class Graphic;

class BaseMeshEffect : public MonoBehaviour
{
public:
    // `rect` is the graphic's local rect; quads are in the same space.
    virtual void ModifyMesh(std::vector<Render::Quad>& quads, const Rect& rect) = 0;

    Graphic* graphic() const;
    static int activeCount() { return s_ActiveCount; }

protected:
    void OnEnable() override { ++s_ActiveCount; }
    void OnDisable() override { --s_ActiveCount; }

private:
    static inline int s_ActiveCount = 0; // main thread only
};

} // namespace Engine
