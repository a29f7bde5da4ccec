#pragma once
// Template children bound by path from a screen's root ("GameArea/+Back"). A missing child or component logs one
// error line naming the screen and the path, and binds nothing.
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"

#include <string>
#include <string_view>

namespace MainGame
{

template <class T>
T* BindChild(Engine::Component& screen, std::string_view path)
{
    Engine::Transform* node = screen.transform()->Find(path);
    T* found = node ? node->gameObject()->template GetComponent<T>() : nullptr;
    if (!found)
        Engine::Debug::LogError(screen.gameObject()->name() + ": no bound child '" + std::string(path) + "'");
    return found;
}

} // namespace MainGame
