/*
 * Turns template JSON text into a tree of live objects. Parse refuses text that is nested too
 * deep, malformed or not an object, then hands the document to a Builder. The first pass creates
 * the nodes and components and queues each component with its JSON; the second reads the fields
 * from that queue. Both passes share one FieldReadContext, whose current node, component and key
 * must be kept up to date for messages to point at the right place. The finished tree hangs under
 * a shared inactive holder, but the template destroys it.
 */
#include "Engine/Reflection/GameObjectTemplate.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/JsonLimits.h"
#include "Engine/Core/World.h"
#include "Engine/Reflection/FieldReader.h"
#include "Engine/Reflection/TypeRegistry.h"

#include <vector>

namespace Engine
{

namespace
{

// A function-local static lets Holder and the reset callback reach the same slot without a
// capture.
Ref<GameObject>& HolderRef()
{
    static Ref<GameObject> holder;
    return holder;
}

// Inactive in hierarchy, so nothing built under it ever wakes.
Transform* Holder()
{
    Ref<GameObject>& holder = HolderRef();
    if (!holder)
    {
        GameObject* go = GameObject::Create("[Templates]");
        go->SetActive(false);
        Object::DontDestroyOnLoad(go);
        holder = go;
        // The reset only empties the Ref, so the next Holder call finds none and builds a new
        // holder.
        World::RegisterReset("Reflection.TemplateHolder", [] { HolderRef().Reset(); });
    }
    return holder->transform();
}

struct PendingComponent
{
    // Points into the parsed document instead of copying it, so the document must stay alive and
    // unchanged until ApplyFields is done. In Parse it is a local that outlives the Build call.
    const Json* json;
    Component* component;
    const ComponentType* type;
    // Path of the owning node, kept because the context has moved on to other nodes by the time
    // the fields are read.
    std::string node;
};

// Two passes: the whole tree with its components first, then the fields, so references may point anywhere.
class Builder
{
public:
    Builder(const std::string& source, const AssetResolver& resolver) : m_Context(source, nullptr, resolver) {}

    // The document must already be an object, as Parse ensures; with depth 0 and a count of 1 the
    // root then passes Admit, so it is not null here. The context gets the root between the
    // passes, when the tree is complete and no component field has been read yet.
    GameObject* Build(const Json& document, const std::string& rootName, Transform* holder)
    {
        GameObject* root = BuildNode(document, holder, "", 0, rootName);
        m_Context.SetRoot(root);
        ApplyFields();
        return root;
    }

private:
    // False means either an absent key, which is no error, or a value that could not be read.
    // Callers run a setter only on true, so in both cases the object keeps its default.
    template <class V>
    bool ReadKey(const Json& object, const char* key, V& out)
    {
        auto found = object.find(key);
        if (found == object.end())
            return false;
        FieldReadContext::Scope scope(m_Context, key);
        return ReadValue(*found, out, m_Context);
    }

    bool Admit(const Json& node, int depth)
    {
        if (!node.is_object())
            return m_Context.Fail("a node must be an object; skipped");
        // The root has depth 0, so depth 64 is still admitted and 65 is refused. Nodes refused
        // here or above do not count towards kMaxNodes.
        if (depth > GameObjectTemplate::kMaxDepth)
            return m_Context.Fail("nodes nested deeper than " + std::to_string(GameObjectTemplate::kMaxDepth) +
                                  " levels; skipped");
        // Counting goes on past the limit so that the message appears once: with a limit of 10000,
        // node 10001 logs it and later ones are dropped silently.
        if (++m_NodeCount > GameObjectTemplate::kMaxNodes)
        {
            if (m_NodeCount == GameObjectTemplate::kMaxNodes + 1)
                m_Context.Fail("more than " + std::to_string(GameObjectTemplate::kMaxNodes) +
                               " nodes; the rest are skipped");
            return false;
        }
        return true;
    }

    GameObject* BuildNode(const Json& node, Transform* parent, const std::string& parentPath, int depth,
                          const std::string& defaultName)
    {
        // Clears the component left by an earlier node. For a child the node path is still its
        // parent's, so a refused child or a bad name is reported there.
        m_Context.SetComponent("");
        if (!Admit(node, depth))
            return nullptr;
        std::string name = defaultName;
        ReadKey(node, "name", name);
        // The root's own name is left out of paths: its child "Panel" has the path "Panel", and a
        // child "Icon" of that has "Panel/Icon".
        std::string path = depth == 0 ? "" : parentPath.empty() ? name : parentPath + "/" + name;
        m_Context.SetNode(path);

        // The mere presence of "rect" decides the transform's kind, even if its value turns out to
        // be unusable. The static_cast to RectTransform below relies on this.
        GameObject* go = GameObject::Create(name, parent, node.contains("rect"));
        bool active = true;
        if (ReadKey(node, "active", active))
            go->SetActive(active);
        int layer = 0;
        if (ReadKey(node, "layer", layer))
        {
            if (layer < 0 || layer > 31)
                m_Context.Fail("layer must be 0..31");
            else
                go->SetLayer(layer);
        }
        if (auto found = node.find("transform"); found != node.end())
            ReadTransform(*found, *go->transform());
        if (auto found = node.find("rect"); found != node.end())
            ReadRect(*found, *static_cast<RectTransform*>(go->transform()));
        // ReadTransform and ReadRect leave their section name in the context, which would mislabel
        // errors from the component list.
        m_Context.SetComponent("");
        if (auto found = node.find("components"); found != node.end())
            AddComponents(*found, *go, path);
        detail::WarnUnknownKeys(node, {}, {"name", "active", "layer", "rect", "transform", "components", "children"},
                                m_Context);
        if (auto found = node.find("children"); found != node.end())
        {
            if (!found->is_array())
                m_Context.Fail("\"children\" must be a list of nodes");
            else
                for (const Json& child : *found)
                {
                    BuildNode(child, go->transform(), path, depth + 1, "GameObject");
                    // The recursive call leaves the context at the child or below it, so this node
                    // is restored before the next sibling is checked.
                    m_Context.SetNode(path);
                }
        }
        return go;
    }

    void ReadTransform(const Json& json, Transform& transform)
    {
        m_Context.SetComponent("transform");
        if (!json.is_object())
        {
            m_Context.Fail("expected an object");
            return;
        }
        Vector3 v;
        Quaternion q;
        if (ReadKey(json, "localPosition", v))
            transform.SetLocalPosition(v);
        // A hand-written quaternion need not have unit length: [0, 0, 0, 2] is applied as [0, 0,
        // 0, 1].
        if (ReadKey(json, "localRotation", q))
            transform.SetLocalRotation(Quaternion::Normalize(q));
        // Applied after localRotation, so the Euler angles win when a node has both keys.
        if (ReadKey(json, "localEulerAngles", v))
            transform.SetLocalEulerAngles(v);
        if (ReadKey(json, "localScale", v))
            transform.SetLocalScale(v);
        detail::WarnUnknownKeys(json, {}, {"localPosition", "localRotation", "localEulerAngles", "localScale"},
                                m_Context);
    }

    void ReadRect(const Json& json, RectTransform& rect)
    {
        m_Context.SetComponent("rect");
        if (!json.is_object())
        {
            m_Context.Fail("expected an object");
            return;
        }
        Vector2 v;
        if (ReadKey(json, "anchorMin", v))
            rect.SetAnchorMin(v);
        if (ReadKey(json, "anchorMax", v))
            rect.SetAnchorMax(v);
        if (ReadKey(json, "pivot", v))
            rect.SetPivot(v);
        if (ReadKey(json, "anchoredPosition", v))
            rect.SetAnchoredPosition(v);
        if (ReadKey(json, "sizeDelta", v))
            rect.SetSizeDelta(v);
        detail::WarnUnknownKeys(json, {}, {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"},
                                m_Context);
    }

    void AddComponents(const Json& list, GameObject& go, const std::string& path)
    {
        if (!list.is_array())
        {
            m_Context.Fail("\"components\" must be a list");
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            const Json& entry = list[i];
            FieldReadContext::Scope scope(m_Context, "components");
            FieldReadContext::Scope index(m_Context, i);
            // For a non-object the iterator is only a placeholder; the condition below tests
            // is_object first and so never uses it.
            auto type = entry.is_object() ? entry.find("type") : entry.end();
            if (!entry.is_object() || type == entry.end() || !type->is_string())
            {
                m_Context.Fail("a component must be an object with a \"type\"; skipped");
                continue;
            }
            const std::string& name = type->get_ref<const std::string&>();
            // Register rejects these two types at compile time, so without this test they would be
            // reported as unknown.
            if (name == "Transform" || name == "RectTransform")
            {
                m_Context.Fail("'" + name + R"(' is part of every node; use "transform" / "rect")");
                continue;
            }
            const ComponentType* registered = TypeRegistry::Find(name);
            if (!registered)
            {
                m_Context.Fail("unknown component type '" + name + "'; skipped");
                continue;
            }
            // The component exists from here on, but its JSON fields are not applied until
            // ApplyFields.
            m_Pending.push_back({&entry, registered->create(go), registered, path});
        }
    }

    void ApplyFields()
    {
        for (const PendingComponent& pending : m_Pending)
        {
            m_Context.SetNode(pending.node);
            m_Context.SetComponent(pending.type->name);
            // "enabled" belongs to Behaviour and not to the declared fields, so it is handled here
            // and the registered read is told to expect the key. On a component that is no
            // Behaviour even a value of true is an error.
            if (auto found = pending.json->find("enabled"); found != pending.json->end())
            {
                bool enabled = true;
                FieldReadContext::Scope scope(m_Context, "enabled");
                auto* behaviour = dynamic_cast<Behaviour*>(pending.component);
                if (!behaviour)
                    m_Context.Fail("this component cannot be disabled");
                else if (ReadValue(*found, enabled, m_Context))
                    behaviour->SetEnabled(enabled);
            }
            pending.type->read(*pending.component, *pending.json, m_Context);
        }
    }

    FieldReadContext m_Context;
    std::vector<PendingComponent> m_Pending;
    int m_NodeCount = 0;
};

} // namespace

namespace detail
{
// Lets a template stand in for its root object. The result is null for a null asset, for other
// asset kinds and for a template whose tree is already destroyed.
Object* AsGameObject(Object* asset)
{
    if (auto* go = dynamic_cast<GameObject*>(asset))
        return go;
    if (auto* tmpl = dynamic_cast<GameObjectTemplate*>(asset))
        return tmpl->root();
    return nullptr;
}
} // namespace detail

GameObjectTemplate::~GameObjectTemplate()
{
    // The tree is parented to the holder, so it would outlive the template if it were not
    // destroyed here.
    Object::DestroyImmediate(m_Root);
}

void GameObjectTemplate::DestroyNow()
{
    Object::DestroyImmediate(m_Root);
    Object::DestroyNow();
}

std::unique_ptr<GameObjectTemplate> GameObjectTemplate::Parse(std::string_view json, std::string name,
                                                              const std::string& source, const AssetResolver& resolver)
{
    // Checked on the raw text, so input that is too deep is refused before a document is built
    // from it.
    if (!JsonLimits::DepthWithin(json))
    {
        Debug::LogError(source + ": not a template, JSON nested deeper than " + std::to_string(JsonLimits::kMaxDepth) +
                        " levels");
        return nullptr;
    }
    Json document;
    try
    {
        document = Json::parse(json);
    }
    catch (const Json::exception& e)
    {
        Debug::LogError(source + ": not a template, invalid JSON: " + e.what());
        return nullptr;
    }
    if (!document.is_object())
    {
        Debug::LogError(source + ": not a template, expected a JSON object (the root node)");
        return nullptr;
    }
    // Uses plain new because make_unique cannot reach the private constructor. The name is moved
    // away here, which is why the root's default is read back from the result.
    std::unique_ptr<GameObjectTemplate> result(new GameObjectTemplate(std::move(name)));
    Builder builder(source, resolver);
    result->m_Root = builder.Build(document, result->name(), Holder());
    return result;
}

} // namespace Engine
