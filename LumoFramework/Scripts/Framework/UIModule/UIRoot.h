#pragma once
// The component on the root object of the whole UI: the holders panels live under, the UI camera, the root canvas
// and its scaler, and the counters the UI manager takes panels' sort keys and parking positions from.
//
// Decisions:
// - The holders, camera, canvas, scaler and event-system object come from the template "UI/UIRoot"; the hide root
//   must be an inactive holder (copies made under it never wake) and the panel root the visible one.
// - Sort keys behave like a stack per layer: only the most recently given key is taken back, so closing the newest
//   panel lets the next open reuse its key and closing an older one leaves a gap. Parking positions step 1000
//   units along y and are compared exactly when given back.
// - When created, the root is kept across scene loads; it activates its own event-system object only when no
//   event system is current, and then derives the drag threshold from the screen density when asked to.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "LumoFramework/Scripts/Framework/UIModule/PanelDefine.h"

namespace Lumo
{

class UIRoot : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(UIRoot, m_PanelRoot, m_effectRoot, m_HideRoot, m_UICamera, m_RootCanvas, m_CanvasScaler,
                     m_UIEventSystem, m_AutoDragThreshold, m_DragValue)

public:
    static constexpr int TOP_PANEL_INDEX = 10000000;
    static constexpr int FLOAT_PANEL_INDEX = 20000001;
    static constexpr int GM_PANEL_INDEX = 20000000;

    int RequireNextPanelSortingOrder(PanelType panelType);
    void ReleasePanelSortingOrder(int sortingIndex);
    Engine::Vector3 RequireNextFreePos();
    void ReleaseFreePos(Engine::Vector3 pos);

    bool IsFitWidth() const;
    Engine::Camera* uiCamera() const { return m_UICamera.Get(); }
    Engine::Canvas* rootCanvas() const { return m_RootCanvas.Get(); }
    Engine::CanvasScaler* canvasScaler() const { return m_CanvasScaler.Get(); }
    Engine::Transform* panelRoot() const { return m_PanelRoot.Get(); }
    Engine::Transform* hideRoot() const { return m_HideRoot.Get(); }
    Engine::Transform* effectRoot() const { return m_effectRoot.Get(); }

    void Awake() override;

private:
    Engine::Ref<Engine::Transform> m_PanelRoot;
    Engine::Ref<Engine::Transform> m_effectRoot;
    Engine::Ref<Engine::Transform> m_HideRoot;
    Engine::Ref<Engine::Camera> m_UICamera;
    Engine::Ref<Engine::Canvas> m_RootCanvas;
    Engine::Ref<Engine::CanvasScaler> m_CanvasScaler;
    Engine::Ref<Engine::GameObject> m_UIEventSystem;
    bool m_AutoDragThreshold = false;
    float m_DragValue = 40.0f;

    int m_AutoPanelOrder = 10;
    int m_TopPanelOrder = TOP_PANEL_INDEX;
    Engine::Vector3 m_NextFreePos{5000.0f, 5000.0f, 0.0f};
};

} // namespace Lumo
