#pragma once
// Replaces the graphic's quad by one whose corners 0 to 3 (bottom-left, top-left, top-right, bottom-right) are the
// first four bound positions (the graphic's local space), keeping the built quad's texture corners, in opaque
// white. With fewer than four positions the graphic is drawn as built.
#include "Engine/Math/Vector3.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/BaseMeshEffect.h"

#include <vector>

namespace Lumo
{

class UIMeshModify : public Engine::BaseMeshEffect
{
    ENGINE_COMPONENT(UIMeshModify, m_BindPos)

public:
    void ModifyMesh(std::vector<Engine::Render::Quad>& quads, const Engine::Rect& rect) override;

    std::vector<Engine::Vector3> m_BindPos;
};

} // namespace Lumo
