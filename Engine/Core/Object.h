#pragma once
// Base of every scene object and asset.
// Liveness: each object owns a shared LifeToken; a Ref keeps the token (not the object) alive and reads it to know
// whether the object still exists. The token flips exactly once, when the object is really destroyed, so a
// pending Destroy() leaves refs valid until the end of the frame.
// Destroy(obj, delay) queues the object; Player flushes the queue at the end of every frame (entries whose game
// time has come). What "destroy" means is the virtual DestroyNow(): GameObject tears down its tree, Component
// leaves its object, and a plain Object (an asset) only flips its token, its owner frees it.
// Main thread only, except liveCount (atomic), so assets may be built on workers, and the token's flag (atomic), so
// a ref published to other threads (a component singleton's instance) reads it without a race.
#include <atomic>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine
{

struct LifeToken
{
    std::atomic<bool> alive{true};
};

template <class T>
class Ref;
class Component;
class GameObject;
class Transform;

class Object
{
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Components report (and rename) their GameObject.
    virtual const std::string& name() const { return m_Name; }
    virtual void SetName(std::string name) { m_Name = std::move(name); }
    int GetInstanceID() const { return m_InstanceId; }
    bool IsAlive() const { return m_Token->alive; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return m_Token; }

    // Deferred to the end of the frame, or to the first frame end at least `delay` seconds of game time later.
    static void Destroy(Object* obj, float delay = 0.0f);
    static void Destroy(const Ref<Object>& obj, float delay = 0.0f);
    static void DestroyImmediate(Object* obj);
    static void DestroyImmediate(const Ref<Object>& obj);
    // Moves a root object (or the root object of a component) to the scene that survives scene loads.
    static void DontDestroyOnLoad(Object* obj);

    // Deep copy of a GameObject tree; for a component, its object is copied and the copy's component returned; for
    // a GameObjectTemplate, the copy of its root. Throws std::invalid_argument for a null or destroyed original.
    // Defined in Engine/Reflection/Instantiate.cpp.
    static Object* Instantiate(const Object* original, Transform* parent = nullptr, bool worldPositionStays = false);
    template <class T>
        requires std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>
    static T* Instantiate(T* original, Transform* parent = nullptr, bool worldPositionStays = false)
    {
        return dynamic_cast<T*>(Instantiate(static_cast<const Object*>(original), parent, worldPositionStays));
    }
    template <class T>
        requires std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>
    static T* Instantiate(const Ref<T>& original, Transform* parent = nullptr, bool worldPositionStays = false)
    {
        return Instantiate(original.Get(), parent, worldPositionStays);
    }

    // First live component of type T on an object active in hierarchy, in hierarchy order over the loaded scenes.
    // Defined in GameObject.h.
    template <class T>
    static T* FindObjectOfType();
    template <class T>
    static std::vector<T*> FindObjectsOfType();

    // Objects constructed and not yet deleted, of every kind (tests check World::Reset leaves none).
    static int liveCount();

    // Runs the queued destructions that are due; called by Player at the end of every frame.
    static void FlushDestroyQueue();
    static void ClearDestroyQueue();
    static int pendingDestroyCount();

protected:
    virtual void DestroyNow();
    // Marks the object dead for every Ref; the memory stays until its owner frees it.
    void Invalidate() { m_Token->alive = false; }

private:
    std::string m_Name;
    int m_InstanceId;
    std::shared_ptr<LifeToken> m_Token;
};

} // namespace Engine
