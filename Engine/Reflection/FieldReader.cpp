/*
 * Turns parsed JSON values into object references, floats, colours and strings, and builds the log
 * line when a value does not fit. The readers report through the FieldReadContext they are given,
 * whose Fail logs and returns false, so a reader can log and leave in one statement. The place
 * named in that line comes from state kept on the context: the current node and component, plus a
 * path that Scope objects push and pop as reading goes deeper. References are looked up in the
 * root's node tree or through the asset resolver; those to components then go through
 * PickComponent.
 */
#include "Engine/Reflection/FieldReader.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/JsonLimits.h"
#include "Engine/Reflection/TypeRegistry.h"
#include "Engine/Render/SpriteAtlas.h"

#include <algorithm>

namespace Engine
{

FieldReadContext::FieldReadContext(std::string source, GameObject* root, AssetResolver resolver)
    : m_Source(std::move(source)), m_Root(root), m_Resolver(std::move(resolver))
{
}

std::string FieldReadContext::Location() const
{
    std::string field = m_Component;
    // Index segments join without a dot, and so does a first segment when no component is set:
    // "Image" with "colors" and "[2]" gives "Image.colors[2]".
    for (const std::string& segment : m_Path)
        field += segment.front() == '[' || field.empty() ? segment : "." + segment;
    std::string out = m_Source + ": node '" + (m_Node.empty() ? std::string("(root)") : m_Node) + "'";
    return field.empty() ? out : out + ", " + field;
}

bool FieldReadContext::Fail(std::string_view message)
{
    // Warn adds to the same counter, so problemCount covers errors and warnings together.
    ++m_Problems;
    Debug::LogError(Location() + ": " + std::string(message));
    return false;
}

void FieldReadContext::Warn(std::string_view message)
{
    ++m_Problems;
    Debug::LogWarning(Location() + ": " + std::string(message));
}

FieldReadContext::Scope::Scope(FieldReadContext& context, std::string_view field) : m_Context(context)
{
    m_Context.m_Path.emplace_back(field);
}

FieldReadContext::Scope::Scope(FieldReadContext& context, std::size_t index) : m_Context(context)
{
    m_Context.m_Path.push_back("[" + std::to_string(index) + "]");
}

// Removes whatever segment is last, so scopes must end in the reverse order of their creation, as
// nested locals do.
FieldReadContext::Scope::~Scope()
{
    m_Context.m_Path.pop_back();
}

GameObject* FieldReadContext::FindNode(std::string_view path) const
{
    if (!m_Root)
        return nullptr;
    // The empty path is answered here and never reaches Transform::Find.
    if (path.empty())
        return m_Root;
    Transform* found = m_Root->transform()->Find(path);
    return found ? found->gameObject() : nullptr;
}

Object* FieldReadContext::ResolveAsset(const std::string& name, const AssetType& type)
{
    // Without a resolver each asset lookup gives null, which the readers below report as not
    // found.
    return m_Resolver ? m_Resolver(name, type) : nullptr;
}

namespace detail
{

namespace
{

// The first component of `node` that converts to `type`, restricted to the registered type `typeName` if given.
Object* PickComponent(GameObject& node, const Json& typeName, const AssetType& type, FieldReadContext& context)
{
    const ComponentType* registered = nullptr;
    if (!typeName.is_null())
    {
        if (!typeName.is_string())
        {
            context.Fail("\"type\" must be a component type name");
            return nullptr;
        }
        registered = TypeRegistry::Find(typeName.get_ref<const std::string&>());
        // These two names are accepted even when the registry has no entry for them; `registered`
        // then stays null and convert alone chooses below.
        bool isTransform = typeName == "Transform" || typeName == "RectTransform";
        if (!registered && !isTransform)
        {
            context.Fail("unknown component type '" + typeName.get<std::string>() + "'");
            return nullptr;
        }
    }
    for (Component* component : node.GetComponents<Component>())
    {
        // Compares the exact dynamic type, so a component derived from the named type does not
        // match.
        if (registered && std::type_index(typeid(*component)) != registered->type)
            continue;
        if (Object* converted = type.convert(component))
            return converted;
    }
    std::string wanted = typeName.is_string() ? typeName.get<std::string>() : type.name();
    context.Fail("node '" + node.name() + "' has no " + wanted + " component");
    return nullptr;
}

// {"asset": "atlas", "sprite": "name"}: one sprite of a sprite atlas, which keeps it alive.
bool ReadAtlasSprite(const std::string& atlasName, const Json& sprite, FieldReadContext& context, const AssetType& type,
                     Object*& out)
{
    if (!(type == AssetType::Of<Sprite>()))
        return context.Fail("\"sprite\" only names a sprite of an atlas, not a " + type.name());
    // The name is checked before the atlas is resolved, so a malformed one costs no asset lookup.
    if (!sprite.is_string() || sprite.get_ref<const std::string&>().empty() ||
        sprite.get_ref<const std::string&>().size() > SpriteAtlas::kMaxNameLength)
        return context.Fail("\"sprite\" must be a sprite name");
    auto* atlas = static_cast<SpriteAtlas*>(context.ResolveAsset(atlasName, AssetType::Of<SpriteAtlas>()));
    if (!atlas)
        return context.Fail("sprite atlas '" + atlasName + "' not found");
    out = atlas->GetSprite(sprite.get_ref<const std::string&>()).get();
    if (!out)
        return context.Fail("sprite atlas '" + atlasName + "' has no sprite '" + sprite.get<std::string>() + "'");
    return true;
}

} // namespace

// True with a null `out` means the JSON said null; false means the failure has been logged and
// `out` is null.
bool ReadObjectRef(const Json& json, FieldReadContext& context, RefKind kind, const AssetType& type, Object*& out)
{
    out = nullptr;
    if (json.is_null())
        return true;
    if (!json.is_object())
        return context.Fail(R"(expected null, {"ref": "path"} or {"asset": "name"})");
    auto ref = json.find("ref");
    auto asset = json.find("asset");
    // Equal results mean both keys are missing or both are present, so {} and an object with "ref"
    // and "asset" fail alike.
    if ((ref == json.end()) == (asset == json.end()))
        return context.Fail(R"(a reference needs exactly one of "ref" and "asset")");
    // A lasting null value lets `typeName` bind by reference when "type" is absent; PickComponent
    // reads null as no restriction.
    static const Json noType;
    auto typeMember = json.find("type");
    const Json& typeName = typeMember == json.end() ? noType : *typeMember;
    if (ref != json.end())
    {
        if (kind == RefKind::Asset)
            return context.Fail("this field holds an asset (" + type.name() + R"(); use {"asset": "name"})");
        if (!ref->is_string() || ref->get_ref<const std::string&>().size() > FieldReadContext::kMaxStringBytes)
            return context.Fail("\"ref\" must be a node path");
        GameObject* node = context.FindNode(ref->get_ref<const std::string&>());
        if (!node)
            return context.Fail("no node at path '" + ref->get<std::string>() + "'");
        // A GameObject field takes the node itself and ignores "type". PickComponent logs its own
        // failures, so none is added here.
        out = kind == RefKind::GameObject ? node : PickComponent(*node, typeName, type, context);
        return out != nullptr;
    }
    if (!asset->is_string() || asset->get_ref<const std::string&>().empty())
        return context.Fail("\"asset\" must be an asset name");
    const std::string& name = asset->get_ref<const std::string&>();
    if (kind == RefKind::Component)
    {
        // A component of a template object, as a template's root component stands for the template.
        auto* root = static_cast<GameObject*>(context.ResolveAsset(name, AssetType::Of<GameObject>()));
        if (!root)
            return context.Fail("asset '" + name + "' not found");
        out = PickComponent(*root, typeName, type, context);
        return out != nullptr;
    }
    // Component references have already returned, so "sprite" is looked at only for GameObject and
    // asset fields, and ReadAtlasSprite rejects every type but Sprite.
    auto sprite = json.find("sprite");
    if (sprite != json.end())
        return ReadAtlasSprite(name, *sprite, context, type, out);
    out = context.ResolveAsset(name, type);
    if (!out)
        return context.Fail("asset '" + name + "' (" + type.name() + ") not found");
    return true;
}

// `count` must not exceed 4, the size of the local buffer.
bool ReadFloats(const Json& json, float* out, std::size_t count, FieldReadContext& context)
{
    auto fail = [&] { return context.Fail("expected a list of " + std::to_string(count) + " numbers"); };
    if (!json.is_array() || json.size() != count)
        return fail();
    float values[4] = {};
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::optional<float> value = JsonLimits::ToFloat(json[i]);
        if (!value)
            return fail();
        values[i] = *value;
    }
    // Copied only once all numbers have converted, so [1, "x", 3] fails with `out` untouched.
    std::copy_n(values, count, out);
    return true;
}

bool ReadColor(const Json& json, Color& out, FieldReadContext& context)
{
    if (json.is_string())
    {
        const std::string& text = json.get_ref<const std::string&>();
        const std::optional<Color> color =
            text.starts_with('#') ? Color::FromHex(std::string_view(text).substr(1)) : std::nullopt;
        if (!color)
            return context.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        out = *color;
        return true;
    }
    // Alpha starts at 1 and a three-number list leaves it alone: [1, 0.5, 0] becomes (1, 0.5, 0,
    // 1).
    float v[4] = {0, 0, 0, 1};
    // The size test must come before ReadFloats, which is given json.size() as its count and would
    // otherwise accept any length that matches itself.
    if (!json.is_array() || (json.size() != 3 && json.size() != 4))
        return context.Fail("expected a colour [r, g, b, a] or \"#RRGGBBAA\"");
    if (!ReadFloats(json, v, json.size(), context))
        return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool ReadText(const Json& json, std::string& out, FieldReadContext& context)
{
    if (!json.is_string())
        return context.Fail("expected a string");
    // The limit is inclusive and counts bytes, not characters: 1048576 bytes pass, one more fails.
    if (json.get_ref<const std::string&>().size() > FieldReadContext::kMaxStringBytes)
        return context.Fail("string longer than " + std::to_string(FieldReadContext::kMaxStringBytes) + " bytes");
    out = json.get_ref<const std::string&>();
    return true;
}

// `fields` must already hold the names of all visited fields, which is why ReadFields calls this
// after its visitor has run. An unknown key raises the problem count but does not make the read
// fail.
void WarnUnknownKeys(const Json& object, const std::vector<std::string_view>& fields,
                     std::initializer_list<std::string_view> reserved, FieldReadContext& context)
{
    for (const auto& [key, value] : object.items())
    {
        (void)value;
        bool known = std::find(fields.begin(), fields.end(), key) != fields.end() ||
                     std::find(reserved.begin(), reserved.end(), key) != reserved.end();
        if (!known)
            context.Warn("unknown field '" + key + "'");
    }
}

} // namespace detail

} // namespace Engine
