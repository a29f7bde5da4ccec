#include "Engine/Core/World.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Guard.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"

#include <vector>

namespace Engine
{

namespace
{

struct Entry
{
    std::string key;
    std::function<void()> reset;
};

std::vector<Entry>& Entries()
{
    static auto* entries = new std::vector<Entry>();
    return *entries;
}

bool g_Resetting = false;

} // namespace

void World::Reset()
{
    g_Resetting = true;
    Object::ClearDestroyQueue();
    GameObject::DestroyAllImmediate();
    std::vector<Entry> entries = Entries();
    for (const Entry& entry : entries)
        if (entry.reset)
            InvokeGuarded(entry.reset);
    GameObject::DestroyAllImmediate();
    Object::ClearDestroyQueue();
    SceneManager::Reset();
    Time::Reset();
    Input::Reset();
    Screen::Reset();
    Application::Reset();
    Player::ClearHostEvents();
    Random::Reset();
    Debug::ClearLogListeners();
    g_Resetting = false;
}

void World::RegisterReset(const std::string& key, std::function<void()> reset)
{
    for (Entry& entry : Entries())
        if (entry.key == key)
        {
            entry.reset = std::move(reset);
            return;
        }
    Entries().push_back({key, std::move(reset)});
}

void World::UnregisterReset(const std::string& key)
{
    std::erase_if(Entries(), [&key](const Entry& entry) { return entry.key == key; });
}

bool World::isResetting()
{
    return g_Resetting;
}

} // namespace Engine
