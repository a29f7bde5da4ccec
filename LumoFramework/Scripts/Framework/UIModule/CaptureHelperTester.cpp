/*
 * Captures the UI camera once on start and hands the result to a raw image as a texture this
 * component owns. Start requests the capture and its callback creates the texture; OnDestroy
 * releases it. If no picture arrives, the image is left as it was.
 */
#include "LumoFramework/Scripts/Framework/UIModule/CaptureHelperTester.h"

#include "Engine/Core/GameObject.h"
#include "LumoFramework/Scripts/Framework/UIModule/CaptureHelper.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"

namespace Lumo
{

void CaptureHelperTester::Start()
{
    if (!m_Image)
        m_Image = GetComponent<Engine::RawImage>();
    const UIRoot* root = UIMgr::S()->uiRoot();
    // The callback may run after this object is gone, so it holds a Ref and checks it first.
    Engine::Ref<CaptureHelperTester> self(this);
    CaptureHelper::Capture(this, root ? root->uiCamera() : nullptr, false,
                           [self](std::shared_ptr<Engine::Render::Image> picture, const std::string&)
                           {
                               if (!self || !picture)
                                   return;
                               self->m_Tex = std::make_shared<Engine::Texture2D>(*picture, "Capture");
                               if (Engine::RawImage* image = self->m_Image.Get())
                                   image->SetTexture(self->m_Tex.get());
                           });
}

void CaptureHelperTester::OnDestroy()
{
    if (m_Tex)
        Engine::Object::DestroyImmediate(m_Tex.get());
    m_Tex.reset();
}

} // namespace Lumo
