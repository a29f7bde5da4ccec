#pragma once
// Lookups of UI parts by child path ("a/b") relative to a parent, with one engine error line per missing part.
// A child that exists but lacks the component gives nullptr without a message.
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"

#include <string>
#include <string_view>

namespace Lumo
{

class UIFinder
{
public:
    template <class T>
    static T* Find(Engine::Transform* parent, std::string_view name)
    {
        Engine::Transform* child = parent ? parent->Find(name) : nullptr;
        if (!child)
        {
            Engine::Debug::LogError("Error Not Find Compoment:" + std::string(name));
            return nullptr;
        }
        return child->GetComponent<T>();
    }

    template <class T>
    static T* Find(Engine::GameObject* parent, std::string_view name)
    {
        return Find<T>(parent ? parent->transform() : nullptr, name);
    }

    // Nullptr without a message for an empty parent.
    static Engine::Transform* FindTransform(Engine::Transform* parent, std::string_view name)
    {
        if (!parent)
            return nullptr;
        Engine::Transform* child = parent->Find(name);
        if (!child)
            Engine::Debug::LogError("Error Not Find Obj:" + std::string(name));
        return child;
    }

    template <class T>
    static T* FindInChild(Engine::Transform* parent, std::string_view childName, std::string_view nodeName)
    {
        Engine::Transform* child = FindTransform(parent, childName);
        return child ? Find<T>(child, nodeName) : nullptr;
    }

    template <class T>
    static T* FindInChild(Engine::GameObject* parent, std::string_view childName, std::string_view nodeName)
    {
        return FindInChild<T>(parent ? parent->transform() : nullptr, childName, nodeName);
    }

    template <class T>
    static T* FindInChildChildren(Engine::Transform* parent, std::string_view childName, bool includeInactive)
    {
        Engine::Transform* child = FindTransform(parent, childName);
        if (!child)
        {
            Engine::Debug::LogError("Error Not Find:" + std::string(childName));
            return nullptr;
        }
        return child->GetComponentInChildren<T>(includeInactive);
    }
};

} // namespace Lumo
