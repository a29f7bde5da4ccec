/*
 * Gives each object an id and a life token when it is built, and turns the token false when it
 * dies, which is how a Ref learns of it. Destroy only puts a Ref and a due time in a shared queue.
 * FlushDestroyQueue later calls the virtual DestroyNow on the entries that are due, while
 * DestroyImmediate calls it on the spot.
 */
#include "Engine/Core/Object.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Time.h"

#include <atomic>
#include <cxxabi.h>

namespace Engine
{

namespace
{

std::atomic<int> g_NextInstanceId{1};
std::atomic<int> g_LiveCount{0};

struct PendingDestroy
{
    // A Ref rather than a pointer, so an entry whose object died before its time is skipped at the
    // flush, as is a second entry for an object already destroyed.
    Ref<Object> target;
    float dueTime;
};

std::vector<PendingDestroy>& Queue()
{
    static std::vector<PendingDestroy> queue;
    return queue;
}

std::string Demangle(const std::type_info& type)
{
    // A nonzero status means the name could not be demangled, and the raw name is used. The buffer
    // comes from malloc, hence free, and only after its text has been copied.
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    return out;
}

} // namespace

namespace detail
{
void ThrowMissingReference(const std::type_info& type, bool wasAssigned)
{
    std::string name = Demangle(type);
    if (wasAssigned)
        throw MissingReferenceException("The object of type '" + name +
                                        "' has been destroyed but you are still trying to access it.");
    throw MissingReferenceException("The variable of type '" + name + "' has not been assigned.");
}
} // namespace detail

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : m_Name(std::move(name)), m_InstanceId(g_NextInstanceId.fetch_add(1)), m_Token(std::make_shared<LifeToken>())
{
    g_LiveCount.fetch_add(1);
}

Object::~Object()
{
    m_Token->alive = false;
    g_LiveCount.fetch_sub(1);
}

int Object::liveCount()
{
    return g_LiveCount.load();
}

void Object::DestroyNow()
{
    Invalidate();
}

void Object::Destroy(Object* obj, float delay)
{
    if (!obj || !obj->IsAlive())
        return;
    // A negative delay counts as zero. With game time at 10 and a delay of 2, the entry is due at
    // 12.
    Queue().push_back({Ref<Object>(obj), Time::time() + std::max(delay, 0.0f)});
}

void Object::Destroy(const Ref<Object>& obj, float delay)
{
    Destroy(obj.Get(), delay);
}

void Object::DestroyImmediate(Object* obj)
{
    if (obj && obj->IsAlive())
        obj->DestroyNow();
}

void Object::DestroyImmediate(const Ref<Object>& obj)
{
    DestroyImmediate(obj.Get());
}

void Object::DontDestroyOnLoad(Object* obj)
{
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go)
        if (auto* component = dynamic_cast<Component*>(obj))
            go = component->gameObject();
    if (!go || !go->IsAlive())
        return;
    if (go->transform()->parent())
    {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    SceneManager::MoveToDontDestroyOnLoad(go->transform());
}

void Object::FlushDestroyQueue()
{
    // Destructions queued by OnDestroy callbacks run in the same flush; the bound stops a destroy/create cycle.
    auto& queue = Queue();
    for (int pass = 0; pass < 16 && !queue.empty(); ++pass)
    {
        float now = Time::time();
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& entry : queue)
            (entry.dueTime <= now ? due : later).push_back(std::move(entry));
        // The queue is replaced before DestroyNow runs, so a Destroy made inside it lands in the
        // new queue for the next pass and does not disturb the walk over the due entries. Whatever
        // is left after 16 passes waits for the next flush.
        queue = std::move(later);
        if (due.empty())
            return;
        for (auto& entry : due)
            if (Object* target = entry.target.Get())
                target->DestroyNow();
    }
}

void Object::ClearDestroyQueue()
{
    Queue().clear();
}

int Object::pendingDestroyCount()
{
    return static_cast<int>(Queue().size());
}

} // namespace Engine
