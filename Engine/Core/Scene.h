#pragma once
// A loaded scene: a name and its ordered root transforms. Scenes are owned by SceneManager; a Scene& stays valid
// until that scene is unloaded (the active scene is replaced by LoadScene at the end of a frame).
#include <string>
#include <vector>

namespace Engine
{

class GameObject;
class Transform;

class Scene
{
public:
    explicit Scene(std::string name, int handle) : m_Name(std::move(name)), m_Handle(handle) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_Name; }
    int handle() const { return m_Handle; }
    int rootCount() const { return static_cast<int>(m_Roots.size()); }
    const std::vector<Transform*>& roots() const { return m_Roots; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class Transform;
    friend class SceneManager;
    std::string m_Name;
    int m_Handle;
    std::vector<Transform*> m_Roots;
};

} // namespace Engine
