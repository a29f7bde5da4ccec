#pragma once
// Short operations on scene objects: a delayed call, transform placement, hierarchy walks, component helpers,
// button listeners, density conversions and screen/UI/world point conversions between two cameras.
//
// Decisions:
// - The delayed call is a routine owned by the given behaviour, so it stops with its owner (destroyed or
//   deactivated). A delay of 0 or less waits exactly one frame; otherwise the call runs in the first frame whose
//   game time has reached start + delay, checked once per frame from the frame it began.
// - The engine has no physics bodies, colliders, legacy animation clips, mesh renderers or render targets, so the
//   operations on those have no counterpart here.
// - FindFunc's fullMatch and ignoreCase have no effect: the lookup is always the engine's exact path lookup.
#include "Engine/Core/GameObject.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Routines/Coroutine.h"
#include "Engine/Routines/Routine.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Engine
{
class Button;
class Camera;
} // namespace Engine

namespace Lumo
{

class SceneObjectExtensions
{
public:
    // ---- delayed call
    static Engine::Coroutine CallWithDelay(Engine::MonoBehaviour* obj, float delay, std::function<void()> call);
    static Engine::Routine DoCallWithDelay(std::function<void()> call, float delay);

    // ---- transforms ("local" is relative to the parent)
    static void ResetTrans(Engine::Transform* trans, float scaleRate = 1.0f, bool local = true);
    static void ResetTrs(Engine::GameObject* obj);
    static void ResetLocalAngle(Engine::GameObject* obj);
    static void ResetLocalPos(Engine::GameObject* obj);
    static void SetLocalPos(Engine::GameObject* obj, Engine::Vector3 pos);
    static void SetPos(Engine::GameObject* obj, Engine::Vector3 pos);
    static void SetAngle(Engine::GameObject* obj, Engine::Vector3 angle);
    static void SetX(Engine::Transform* trans, float value);
    static void SetY(Engine::Transform* trans, float value);
    static void SetZ(Engine::Transform* trans, float value);
    static void SetLocalX(Engine::Transform* trans, float value);
    static void SetLocalY(Engine::Transform* trans, float value);
    static void SetLocalZ(Engine::Transform* trans, float value);
    // Turns about the vertical axis only: the target is taken at the transform's own height.
    static void LookAtXZ(Engine::Transform* trans, Engine::Vector3 target);
    static std::vector<Engine::Transform*> GetChildTrsList(Engine::Transform* trsRoot);

    // ---- hierarchy and components
    // Breadth first: `go`, then its children, then theirs; a null handle visits without calling.
    static void IterateGameObject(Engine::GameObject* go, const std::function<void(Engine::GameObject*)>& handle);
    static void SetAllLayer(Engine::GameObject* go, int layer);
    // The path lookup under `transform`, else the same search under each direct child in turn, depth first.
    static Engine::Transform* FindFunc(Engine::Transform* transform, std::string_view name, bool fullMatch = false,
                                       bool ignoreCase = false);

    template <class T>
    static T* FindWithSubString(Engine::Transform* transform, std::string_view name, bool fullMatch = false,
                                bool ignoreCase = false)
    {
        Engine::Transform* found = FindFunc(transform, name, fullMatch, ignoreCase);
        return found ? found->GetComponent<T>() : nullptr;
    }

    template <class T>
    static T* AddMissingComponent(Engine::GameObject* go)
    {
        T* existing = go->GetComponent<T>();
        return existing ? existing : go->AddComponent<T>();
    }

    static void AddListener(Engine::Button* button, std::function<void()> call);
    static void RemoveAllListeners(Engine::Button* button);

    // ---- screen
    static float Pixel2DP(float pixel);
    static float DP2Pixel(float dp);
    // Places `uiTarget` at the UI camera's world point of the scene camera's viewport point, local z 0.
    static void ScreenPosition2UIPosition(const Engine::Camera* sceneCamera, const Engine::Camera* uiCamera,
                                          Engine::Vector3 posInScreen, Engine::Transform* uiTarget);
    static void ScenePosition2UIPosition(const Engine::Camera* sceneCamera, const Engine::Camera* uiCamera,
                                         Engine::Vector3 posInScene, Engine::Transform* uiTarget);
    static Engine::Vector3 UIPosToScenePos(const Engine::Camera* sceneCamera, const Engine::Camera* uiCamera,
                                           Engine::Vector3 uiPos);
};

} // namespace Lumo
