/*
 * Owns all game objects in one store and carries out their creation, activation and destruction.
 * Activation flows down the tree: each object combines its own flag with its parent's state, tells
 * its components, then its children. Destruction marks a whole tree, runs the callbacks, detaches
 * it and only then frees memory. Callbacks can change the tree or destroy the caller at almost any
 * step, so loops use indexes and code checks a life token before touching members again.
 */
#include "Engine/Core/GameObject.h"

#include "Engine/Core/Debug.h"

#include <algorithm>

namespace Engine
{

namespace
{

// Owner of every game object. Never destroyed: objects still alive at process exit are left to the OS, so no
// behaviour runs code during static destruction.
std::vector<std::unique_ptr<GameObject>>& Store()
{
    static auto* store = new std::vector<std::unique_ptr<GameObject>>();
    return *store;
}

// Pre-order: a parent is listed before its children, and DestroyNow relies on this order for
// callbacks and, reversed, for freeing.
void CollectTree(Transform* root, std::vector<GameObject*>& out)
{
    out.push_back(root->gameObject());
    for (Transform* child : root->children())
        CollectTree(child, out);
}

} // namespace

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent, bool rect)
{
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    // m_StoreIndex must equal the object's slot in the store, so that DestroyNow can remove it
    // without a search.
    go->m_StoreIndex = static_cast<int>(Store().size());
    Store().push_back(std::move(owned));

    std::unique_ptr<Transform> transform = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    transform->m_GameObject = go;
    go->m_Transform = transform.get();
    go->m_Components.push_back(std::move(transform));
    // A root is attached to the active scene; a child gets no scene, since scene() asks its root.
    go->m_Transform->AttachTo(parent, parent ? nullptr : &SceneManager::GetActiveScene());
    // Set directly, not through UpdateActiveInHierarchy, because the object has no component but
    // its transform yet.
    go->m_ActiveInHierarchy = parent ? parent->gameObject()->m_ActiveInHierarchy : true;
    return go;
}

Scene* GameObject::scene() const
{
    return m_Transform->root()->rootScene();
}

void GameObject::SetActive(bool value)
{
    if (m_ActiveSelf == value)
        return;
    m_ActiveSelf = value;
    UpdateActiveInHierarchy();
}

void GameObject::UpdateActiveInHierarchy()
{
    Transform* parent = m_Transform->parent();
    // A child with m_ActiveSelf true stays inactive under an inactive parent. m_Destroying forces
    // false, which is how DestroyNow turns a marked tree off.
    bool now = m_ActiveSelf && !m_Destroying && (!parent || parent->gameObject()->m_ActiveInHierarchy);
    if (now == m_ActiveInHierarchy)
        return;
    m_ActiveInHierarchy = now;
    if (!now)
        ++m_ActivationId;
    // A callback may destroy this object. The token is held separately, so `alive` can be read
    // before any member is.
    auto token = lifeToken();
    // A callback that flips the state again has already walked the rest of the tree with the new state.
    for (size_t i = 0; i < m_Components.size(); ++i)
    {
        if (!token->alive || m_ActiveInHierarchy != now)
            return;
        Component* component = m_Components[i].get();
        if (component->m_Destroying)
            continue;
        if (now)
            component->HandleActivated();
        else
            component->HandleDeactivated();
    }
    for (size_t i = 0; i < m_Transform->m_Children.size(); ++i)
    {
        if (!token->alive || m_ActiveInHierarchy != now)
            return;
        // Each child works out its own state and stops at once if it is unchanged, so a branch
        // switched off by its own flag is not walked.
        m_Transform->m_Children[i]->gameObject()->UpdateActiveInHierarchy();
    }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, HookMask hooks)
{
    if (!component)
        return nullptr;
    if (dynamic_cast<Transform*>(component.get()))
    {
        Debug::LogError("A GameObject always has exactly one Transform; use AddComponent<RectTransform>().");
        return nullptr;
    }
    return Attach(std::move(component), hooks);
}

Component* GameObject::Attach(std::unique_ptr<Component> component, HookMask hooks)
{
    Component* added = component.get();
    added->m_GameObject = this;
    // The hooks are stored before HandleActivated below, so they are in place when activation
    // runs.
    if (auto* mb = dynamic_cast<MonoBehaviour*>(added))
        mb->m_Hooks = hooks;
    m_Components.push_back(std::move(component));
    if (m_ActiveInHierarchy && !m_Destroying)
    {
        // Activation can destroy the new component or its whole object; the caller then gets null
        // instead of a dangling pointer.
        auto token = added->lifeToken();
        added->HandleActivated();
        if (!token->alive)
            return nullptr;
    }
    return added;
}

// Swaps the plain transform for a RectTransform in place, keeping parent, scene, children, sibling
// position and local values. An existing RectTransform is returned unchanged.
RectTransform* GameObject::ReplaceTransformWithRect()
{
    if (auto* existing = dynamic_cast<RectTransform*>(m_Transform))
        return existing;
    Transform* old = m_Transform;
    auto rect = std::make_unique<RectTransform>();
    RectTransform* rt = rect.get();
    rt->m_GameObject = this;
    rt->m_Parent = old->m_Parent;
    rt->m_Scene = old->m_Scene;
    rt->m_Children = std::move(old->m_Children);
    for (Transform* child : rt->m_Children)
        child->m_Parent = rt;
    // Replacing the entry in the sibling list keeps the object's position among its siblings.
    auto& siblings = old->SiblingList();
    std::replace(siblings.begin(), siblings.end(), old, static_cast<Transform*>(rt));
    rt->m_LocalRotation = old->m_LocalRotation;
    rt->m_LocalScale = old->m_LocalScale;
    rt->SetLocalPosition(old->m_LocalPosition);
    m_Transform = rt;
    // This assignment frees the old transform, so everything must be copied from it before. Slot 0
    // is the transform's place.
    m_Components[0] = std::move(rect);
    return rt;
}

void GameObject::DestroyComponentNow(Component* component)
{
    if (component->m_Destroying)
        return;
    if (component == m_Transform)
    {
        Debug::LogError("Destroying the transform component is not permitted. Destroy the GameObject instead.");
        return;
    }
    // Marked before the callback, so destroying the same component again from inside it returns at
    // once.
    component->m_Destroying = true;
    auto token = lifeToken();
    component->HandleDestroying();
    if (!token->alive)
        return;
    // The search comes after the callback, which may have added or removed components and so moved
    // this one.
    auto it = std::find_if(m_Components.begin(), m_Components.end(),
                           [component](const auto& owned) { return owned.get() == component; });
    if (it != m_Components.end())
        m_Components.erase(it);
}

void GameObject::DestroyNow()
{
    if (m_Destroying)
        return;
    std::vector<GameObject*> tree;
    CollectTree(m_Transform, tree);
    // The whole tree is marked before any callback runs, so a callback that destroys part of it
    // again does nothing, and components added to it are not activated.
    for (GameObject* go : tree)
        go->m_Destroying = true;
    ++m_ActivationId;

    // OnDisable for the whole tree, then OnDestroy for the whole tree, both pre-order.
    UpdateActiveInHierarchy();
    for (GameObject* go : tree)
        for (size_t i = 0; i < go->m_Components.size(); ++i)
        {
            // Components that a callback appends to this object are still reached, because the
            // size is read again on each turn.
            Component* component = go->m_Components[i].get();
            if (component->m_Destroying)
                continue;
            component->m_Destroying = true;
            component->HandleDestroying();
        }

    // Callbacks may have added children; they go too, without callbacks (they were never active).
    std::vector<GameObject*> finalTree;
    CollectTree(m_Transform, finalTree);
    for (GameObject* go : finalTree)
        if (!go->m_Destroying)
        {
            go->m_Destroying = true;
            tree.push_back(go);
        }
    for (GameObject* go : tree)
    {
        Transform* parent = go->m_Transform->parent();
        // Only the top of a dying branch is detached: the destroyed object itself, or one that a
        // callback moved under a surviving parent. The others go together with their parent.
        if (!parent || !parent->gameObject()->m_Destroying)
            go->m_Transform->Detach();
    }
    auto& store = Store();
    // Reverse order frees children before their parents.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it)
    {
        int index = (*it)->m_StoreIndex;
        // The last object fills the gap, so removal does not shift the store. With 5 objects and
        // index 1 dying, the one from slot 4 moves to slot 1, takes index 1, and the store shrinks
        // to 4.
        std::swap(store[index], store.back());
        store[index]->m_StoreIndex = index;
        std::unique_ptr<GameObject> dying = std::move(store.back());
        store.pop_back();
        // Everything is invalidated while still whole; the destructors run when `dying` leaves
        // scope at the end of this turn.
        for (auto& component : dying->m_Components)
            component->Invalidate();
        dying->Invalidate();
    }
}

GameObject* GameObject::Find(std::string_view path)
{
    // "Canvas/Panel/Title" splits into root name "Canvas" and the rest "Panel/Title", which is
    // looked up below that root.
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (Scene* scene : SceneManager::loadedScenes())
        for (Transform* root : scene->roots())
        {
            GameObject* go = root->gameObject();
            if (!go->m_ActiveInHierarchy || go->name() != first)
                continue;
            Transform* found = rest.empty() ? root : root->Find(rest);
            // An inactive or missing match does not end the search; another root of the same name
            // may still hold the path.
            if (found && found->gameObject()->m_ActiveInHierarchy)
                return found->gameObject();
        }
    return nullptr;
}

int GameObject::liveGameObjectCount()
{
    return static_cast<int>(Store().size());
}

void GameObject::DestroyAllImmediate()
{
    // Destroy callbacks may create new objects, so the sweep repeats; the limit of 8 passes ends
    // it even if they keep doing so.
    for (int pass = 0; pass < 8 && !Store().empty(); ++pass)
        for (Scene* scene : SceneManager::loadedScenes())
        {
            // A copy, because destroying a root takes it out of the scene's own list during the
            // loop.
            std::vector<Transform*> roots = scene->roots();
            for (Transform* root : roots)
                Object::DestroyImmediate(root->gameObject());
        }
}

} // namespace Engine
