/*
 * Both Set overloads only store their values, choose the mode and mark the binding dirty; the
 * element moves in Update alone. m_OldPos holds the last computed point, not the element's final
 * place, so the UI offset does not count as movement.
 */
#include "LumoFramework/Scripts/Framework/UIModule/WorldUI/WorldUIBinding.h"

#include "Engine/Core/Debug.h"
#include "Engine/UI/Camera.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"

namespace Lumo
{

void WorldUIBinding::Set(Engine::Transform* ui, Engine::Transform* worldObj, Engine::Vector3 uiOffset,
                         Engine::Vector3 worldOffset)
{
    m_TargetUI = ui;
    m_TargetObject = worldObj;
    m_UIOffset = uiOffset;
    m_WorldOffset = worldOffset;
    m_BindMode = BindMode::Transform;
    m_IsDirty = true;
}

void WorldUIBinding::Set(Engine::Transform* ui, Engine::Vector3 position, Engine::Vector3 uiOffset,
                         Engine::Vector3 worldOffset)
{
    m_TargetUI = ui;
    m_TargetObject = nullptr;
    m_TargetPosition = position;
    m_UIOffset = uiOffset;
    m_WorldOffset = worldOffset;
    m_BindMode = BindMode::Position;
    m_IsDirty = true;
}

void WorldUIBinding::Update()
{
    Engine::Transform* ui = m_TargetUI.Get();
    if (m_BindMode == BindMode::None || !ui)
        return;
    // The stored position serves Position mode; in Transform mode it is replaced by the object's
    // current one, and a missing object leaves the element where it was.
    Engine::Vector3 followed = m_TargetPosition;
    if (m_BindMode == BindMode::Transform)
    {
        const Engine::Transform* object = m_TargetObject.Get();
        if (!object)
            return;
        followed = object->position();
    }
    const Engine::Camera* main = Engine::Camera::main();
    const UIRoot* root = UIMgr::S() ? UIMgr::S()->uiRoot() : nullptr;
    const Engine::Camera* uiCamera = root ? root->uiCamera() : nullptr;
    if (!main || !uiCamera)
    {
        Engine::Debug::LogError(main ? "[WorldUIBinding] no UI camera" : "[WorldUIBinding] no main camera");
        return;
    }
    const Engine::Vector3 viewport = main->WorldToViewportPoint(followed + m_WorldOffset);
    const Engine::Vector3 placed = uiCamera->ViewportToWorldPoint(viewport);
    // The dirty flag is cleared only past this point, so a change that met a missing object or
    // camera is still pending at the next Update.
    if (m_OldPos && *m_OldPos == placed && !m_IsDirty)
        return;
    m_IsDirty = false;
    m_OldPos = placed;
    ui->SetPosition(placed);
    // The world placement is read back in the parent's space, where z is dropped and the offset
    // added: local (30, 40, 7) with offset (0, 10, 0) becomes (30, 50, 0).
    const Engine::Vector3 local = ui->localPosition();
    ui->SetLocalPosition(Engine::Vector3{local.x, local.y, 0} + m_UIOffset);
}

} // namespace Lumo
