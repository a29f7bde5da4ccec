#pragma once
// A demonstration of CaptureHelper: when created it captures the UI camera without saving and shows the picture in
// its raw image; the picture is its own and goes with it.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/UI/RawImage.h"

#include <memory>

namespace Lumo
{

class CaptureHelperTester : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(CaptureHelperTester, m_Image)

public:
    Engine::Texture2D* picture() const { return m_Tex.get(); }

    Engine::Ref<Engine::RawImage> m_Image; // this object's raw image when empty

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Engine::Texture2D> m_Tex;
};

} // namespace Lumo
