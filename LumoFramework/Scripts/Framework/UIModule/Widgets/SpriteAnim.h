#pragma once
// A frame animation: the named sprites are loaded and shown one after another, one every m_Duration seconds of game
// time, for ever. The engine has no sprite renderer, so the frames go to a UI image.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Image.h"

#include <memory>
#include <string>
#include <vector>

namespace Lumo
{

class ResLoader;

class SpriteAnim : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(SpriteAnim, m_TargetImage, m_SpritesNames, m_Duration)

public:
    void Awake() override;
    void OnDestroy() override;

    Engine::Image* targetImage() const { return m_TargetImage.Get(); }
    void SetTargetImage(Engine::Image* value) { m_TargetImage = value; }
    const std::vector<std::string>& spriteNames() const { return m_SpritesNames; }
    void SetSpriteNames(std::vector<std::string> names);
    int currentIndex() const { return m_CurrentIndex; }

    Engine::Ref<Engine::Image> m_TargetImage;
    std::vector<std::string> m_SpritesNames;
    float m_Duration = 0.1f;

private:
    void Play();
    void Release();
    void Step();

    std::vector<Engine::Ref<Engine::Sprite>> m_SpritesArray;
    int m_TimerID = -1;
    int m_CurrentIndex = -1;
    std::shared_ptr<ResLoader> m_ResLoader;
};

} // namespace Lumo
