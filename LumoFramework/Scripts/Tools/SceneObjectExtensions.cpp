/*
 * Thin static helpers over the engine's objects, holding no state of their own. Most go straight
 * to a transform, in world or in parent space, so the choice of setter matters when an object has
 * a moved or rotated parent. The delayed call hands a routine to a behaviour, the hierarchy
 * helpers build on a breadth-first walk or a recursive search, and the UI conversions pass through
 * viewport coordinates to get from one camera to the other.
 */
#include "LumoFramework/Scripts/Tools/SceneObjectExtensions.h"

#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Engine/Math/Mathf.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Camera.h"

#include <cmath>
#include <deque>

namespace Lumo
{

Engine::Coroutine SceneObjectExtensions::CallWithDelay(Engine::MonoBehaviour* obj, float delay,
                                                       std::function<void()> call)
{
    return obj->StartCoroutine(DoCallWithDelay(std::move(call), delay));
}

// The parameters are taken by value because a coroutine keeps its own copies in its frame;
// references could dangle once CallWithDelay has returned.
Engine::Routine SceneObjectExtensions::DoCallWithDelay(std::function<void()> call, float delay)
{
    if (delay <= 0.0f)
        co_yield nullptr;
    else
    {
        const float end = Engine::Time::time() + delay;
        // Yields before testing again, so a frame that overshoots `end` runs the call at once, and
        // the delay is a minimum rather than an exact time.
        while (Engine::Time::time() < end)
            co_yield nullptr;
    }
    // An empty function is skipped, since calling it would throw.
    if (call)
        call();
}

// Always works relative to the parent, whatever the last argument says. The scale is uniform: a
// rate of 2 gives (2, 2, 2).
void SceneObjectExtensions::ResetTrans(Engine::Transform* trans, float scaleRate, bool /*local*/)
{
    trans->SetLocalPosition(Engine::Vector3::zero());
    trans->SetLocalEulerAngles(Engine::Vector3::zero());
    trans->SetLocalScale(Engine::Vector3::one() * scaleRate);
}

// The same placement as ResetTrans at rate 1, with the rotation set as a quaternion instead of
// angles.
void SceneObjectExtensions::ResetTrs(Engine::GameObject* obj)
{
    Engine::Transform* t = obj->transform();
    t->SetLocalPosition(Engine::Vector3::zero());
    t->SetLocalScale(Engine::Vector3::one());
    t->SetLocalRotation(Engine::Quaternion::identity());
}

void SceneObjectExtensions::ResetLocalAngle(Engine::GameObject* obj)
{
    obj->transform()->SetLocalEulerAngles(Engine::Vector3::zero());
}

void SceneObjectExtensions::ResetLocalPos(Engine::GameObject* obj)
{
    obj->transform()->SetLocalPosition(Engine::Vector3::zero());
}

void SceneObjectExtensions::SetLocalPos(Engine::GameObject* obj, Engine::Vector3 pos)
{
    obj->transform()->SetLocalPosition(pos);
}

void SceneObjectExtensions::SetPos(Engine::GameObject* obj, Engine::Vector3 pos)
{
    obj->transform()->SetPosition(pos);
}

// Sets angles relative to the parent, whereas SetPos works in world space.
void SceneObjectExtensions::SetAngle(Engine::GameObject* obj, Engine::Vector3 angle)
{
    obj->transform()->SetLocalEulerAngles(angle);
}

// Changes one world coordinate by reading the position, editing the copy and writing it back
// whole. Under a rotated parent this can alter more than one local coordinate.
void SceneObjectExtensions::SetX(Engine::Transform* trans, float value)
{
    Engine::Vector3 p = trans->position();
    p.x = value;
    trans->SetPosition(p);
}

void SceneObjectExtensions::SetY(Engine::Transform* trans, float value)
{
    Engine::Vector3 p = trans->position();
    p.y = value;
    trans->SetPosition(p);
}

void SceneObjectExtensions::SetZ(Engine::Transform* trans, float value)
{
    Engine::Vector3 p = trans->position();
    p.z = value;
    trans->SetPosition(p);
}

// As SetX, but along the parent's axis, so the other two local coordinates keep their values.
void SceneObjectExtensions::SetLocalX(Engine::Transform* trans, float value)
{
    Engine::Vector3 p = trans->localPosition();
    p.x = value;
    trans->SetLocalPosition(p);
}

void SceneObjectExtensions::SetLocalY(Engine::Transform* trans, float value)
{
    Engine::Vector3 p = trans->localPosition();
    p.y = value;
    trans->SetLocalPosition(p);
}

void SceneObjectExtensions::SetLocalZ(Engine::Transform* trans, float value)
{
    Engine::Vector3 p = trans->localPosition();
    p.z = value;
    trans->SetLocalPosition(p);
}

void SceneObjectExtensions::LookAtXZ(Engine::Transform* trans, Engine::Vector3 target)
{
    const Engine::Vector3 from = trans->position();
    const float dx = target.x - from.x;
    const float dz = target.z - from.z;
    // With the target straight above, below or at the transform there is no horizontal direction,
    // so the rotation is left as it is.
    if (dx == 0.0f && dz == 0.0f)
        return;
    // dx comes first so that the angle is measured from +z towards +x: a target due +x gives
    // atan2(1, 0), or 90 degrees. Setting the other two angles to 0 also removes any earlier tilt.
    trans->SetRotation(Engine::Quaternion::Euler(0.0f, std::atan2(dx, dz) * Engine::Mathf::Rad2Deg, 0.0f));
}

// Direct children only; IterateGameObject reaches the deeper levels.
std::vector<Engine::Transform*> SceneObjectExtensions::GetChildTrsList(Engine::Transform* trsRoot)
{
    return trsRoot->children();
}

void SceneObjectExtensions::IterateGameObject(Engine::GameObject* go,
                                              const std::function<void(Engine::GameObject*)>& handle)
{
    std::deque<Engine::GameObject*> queue{go};
    while (!queue.empty())
    {
        Engine::GameObject* next = queue.front();
        queue.pop_front();
        // Children are queued before the handle runs, so a handle may rearrange its own node's
        // children without changing which ones are visited. Objects already queued must stay alive
        // until their turn.
        for (Engine::Transform* child : next->transform()->children())
            queue.push_back(child->gameObject());
        if (handle)
            handle(next);
    }
}

// Includes `go` itself, as the walk starts there.
void SceneObjectExtensions::SetAllLayer(Engine::GameObject* go, int layer)
{
    IterateGameObject(go, [layer](Engine::GameObject* each) { each->SetLayer(layer); });
}

Engine::Transform* SceneObjectExtensions::FindFunc(Engine::Transform* transform, std::string_view name, bool fullMatch,
                                                   bool ignoreCase)
{
    // A match by path from here wins over deeper ones. Below that, an earlier child's whole
    // subtree is searched before the next child, so a deep match in the first can beat a shallow
    // one in the second.
    if (Engine::Transform* found = transform->Find(name))
        return found;
    for (Engine::Transform* child : transform->children())
        if (Engine::Transform* found = FindFunc(child, name, fullMatch, ignoreCase))
            return found;
    return nullptr;
}

void SceneObjectExtensions::AddListener(Engine::Button* button, std::function<void()> call)
{
    button->onClick() += std::move(call);
}

// Clears the button's whole click event, including listeners that were not added through
// AddListener.
void SceneObjectExtensions::RemoveAllListeners(Engine::Button* button)
{
    button->onClick().Clear();
}

// One dp is one pixel at 160 dpi, so 100 pixels at 320 dpi are 50 dp.
float SceneObjectExtensions::Pixel2DP(float pixel)
{
    return pixel * 160.0f / Engine::Screen::dpi();
}

// The inverse of Pixel2DP: 50 dp at 320 dpi are 100 pixels.
float SceneObjectExtensions::DP2Pixel(float dp)
{
    return Engine::Screen::dpi() / 160.0f * dp;
}

void SceneObjectExtensions::ScreenPosition2UIPosition(const Engine::Camera* sceneCamera, const Engine::Camera* uiCamera,
                                                      Engine::Vector3 posInScreen, Engine::Transform* uiTarget)
{
    // The viewport point is relative to the camera's view, which makes it the common ground
    // between two cameras that differ in position or size.
    const Engine::Vector3 viewport = sceneCamera->WorldToViewportPoint(sceneCamera->ScreenToWorldPoint(posInScreen));
    uiTarget->SetPosition(uiCamera->ViewportToWorldPoint(viewport));
    // Must follow SetPosition, which writes all three coordinates and would overwrite the z set
    // here.
    SetLocalZ(uiTarget, 0.0f);
}

void SceneObjectExtensions::ScenePosition2UIPosition(const Engine::Camera* sceneCamera, const Engine::Camera* uiCamera,
                                                     Engine::Vector3 posInScene, Engine::Transform* uiTarget)
{
    uiTarget->SetPosition(uiCamera->ViewportToWorldPoint(sceneCamera->WorldToViewportPoint(posInScene)));
    SetLocalZ(uiTarget, 0.0f);
}

// The opposite direction of ScenePosition2UIPosition. The result is a world point with its depth
// dropped to z 0, whereas the other two conversions zero the target's local z.
Engine::Vector3 SceneObjectExtensions::UIPosToScenePos(const Engine::Camera* sceneCamera,
                                                       const Engine::Camera* uiCamera, Engine::Vector3 uiPos)
{
    Engine::Vector3 world = sceneCamera->ViewportToWorldPoint(uiCamera->WorldToViewportPoint(uiPos));
    world.z = 0.0f;
    return world;
}

} // namespace Lumo
