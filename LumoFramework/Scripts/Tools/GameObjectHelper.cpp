/*
 * Resolves a path of names to a scene object by walking one segment at a time, each result
 * becoming the parent for the next search. The text overload splits the path and hands it to the
 * overload that does the walk. Without a starting object, the first name is searched for across
 * the loaded scenes. If building is allowed, a missing segment is created under the object reached
 * so far.
 */
#include "LumoFramework/Scripts/Tools/GameObjectHelper.h"

#include "Engine/Core/SceneManager.h"

namespace Lumo
{

namespace
{

// Returns at least one part: "a//b" gives "a", "" and "b", and an empty path gives one empty name,
// which is why FindGameObject rejects empty text before splitting.
std::vector<std::string> SplitPath(std::string_view path)
{
    std::vector<std::string> parts;
    size_t begin = 0;
    while (true)
    {
        size_t slash = path.find('/', begin);
        // On the last segment slash is npos, so the length is huge and substr cuts it at the end
        // of the text.
        parts.emplace_back(path.substr(begin, slash - begin));
        if (slash == std::string_view::npos)
            return parts;
        begin = slash + 1;
    }
}

Engine::GameObject* FindActiveInTree(Engine::Transform* node, const std::string& name)
{
    Engine::GameObject* go = node->gameObject();
    // An object below an inactive one is not active in the hierarchy either, so the whole branch
    // can be skipped.
    if (!go->activeInHierarchy())
        return nullptr;
    if (go->name() == name)
        return go;
    for (Engine::Transform* child : node->children())
        if (Engine::GameObject* found = FindActiveInTree(child, name))
            return found;
    return nullptr;
}

Engine::GameObject* FindActiveAnywhere(const std::string& name)
{
    for (Engine::Scene* scene : Engine::SceneManager::loadedScenes())
        for (Engine::Transform* root : scene->roots())
            if (Engine::GameObject* found = FindActiveInTree(root, name))
                return found;
    return nullptr;
}

Engine::GameObject* FindChild(Engine::GameObject* parent, const std::string& name)
{
    for (Engine::Transform* child : parent->transform()->children())
        if (child->gameObject()->name() == name)
            return child->gameObject();
    return nullptr;
}

} // namespace

Engine::GameObject* GameObjectHelper::FindGameObject(Engine::GameObject* root, std::string_view path, bool build,
                                                     bool dontDestroy)
{
    if (path.empty())
        return nullptr;
    return FindGameObject(root, SplitPath(path), 0, build, dontDestroy);
}

// Starts at `index`, with a negative one taken as 0. If it lies past the last segment, the loop
// does not run and `root` itself is returned, which may be null.
Engine::GameObject* GameObjectHelper::FindGameObject(Engine::GameObject* root, const std::vector<std::string>& subPath,
                                                     int index, bool build, bool dontDestroy)
{
    Engine::GameObject* current = root;
    for (size_t i = index < 0 ? 0 : static_cast<size_t>(index); i < subPath.size(); ++i)
    {
        const std::string& name = subPath[i];
        Engine::GameObject* next = current ? FindChild(current, name) : FindActiveAnywhere(name);
        if (!next)
        {
            if (!build)
                return nullptr;
            // Once a segment has been created, the later ones are looked up under the new object.
            // With "a/b/c" and only "a" present, "b" is made under "a" and "c" under "b".
            next = Engine::GameObject::Create(name, current ? current->transform() : nullptr);
            // Only a root object can be kept across scene loads.
            if (i == 0 && dontDestroy && !current)
                Engine::Object::DontDestroyOnLoad(next);
        }
        current = next;
    }
    return current;
}

Engine::Vector3 GameObjectHelper::LocalPostion(Engine::GameObject* root)
{
    return root->transform()->localPosition();
}

Engine::Vector3 GameObjectHelper::LocalEulerAngles(Engine::GameObject* root)
{
    return root->transform()->localEulerAngles();
}

Engine::Vector3 GameObjectHelper::LocalScale(Engine::GameObject* root)
{
    return root->transform()->localScale();
}

void GameObjectHelper::SetParent(Engine::GameObject* root, Engine::GameObject* parent)
{
    Engine::Transform* t = root->transform();
    // Parenting comes first because keeping the world placement rewrites the local values; a
    // position or scale set earlier would be overwritten. A null parent makes the object a root.
    t->SetParent(parent ? parent->transform() : nullptr, true);
    t->SetLocalPosition(Engine::Vector3(0, 0, 0));
    t->SetLocalScale(Engine::Vector3(1, 1, 1));
}

} // namespace Lumo
