/*
 * Play drops the previous loader, timer and sprites before it loads the new set, and a repeating
 * timer then drives Step.
 */
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/SpriteAnim.h"

#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Framework/TimerModule/Timer.h"

namespace Lumo
{

void SpriteAnim::Awake()
{
    Play();
}

void SpriteAnim::OnDestroy()
{
    Release();
}

void SpriteAnim::SetSpriteNames(std::vector<std::string> names)
{
    m_SpritesNames = std::move(names);
    Play();
}

void SpriteAnim::Release()
{
    if (m_ResLoader)
        m_ResLoader->Recycle2Cache();
    m_ResLoader.reset();
    if (m_TimerID > 0)
        if (Timer* timer = Timer::S())
            timer->Cancel(m_TimerID);
    m_TimerID = -1;
    m_SpritesArray.clear();
}

void SpriteAnim::Play()
{
    Release();
    m_ResLoader = ResLoader::Allocate("SpriteAnim");
    // A name that yields no sprite still takes a slot, which keeps the indices in line with the
    // names.
    for (const std::string& name : m_SpritesNames)
        m_SpritesArray.emplace_back(dynamic_cast<Engine::Sprite*>(m_ResLoader->LoadSync(name)));
    // Shows a frame at once instead of after the first interval.
    Step();
    Engine::Ref<SpriteAnim> self(this);
    m_TimerID = Timer::S()->Post2Scale(
        [self](int)
        {
            // A tick may come after this object is gone.
            if (self)
                self->Step();
        },
        m_Duration, -1);
}

void SpriteAnim::Step()
{
    if (m_SpritesArray.empty())
        return;
    // Starting from -1, three sprites run 0, 1, 2, 0. The index survives a change of names, and
    // the modulo brings it into the range of a shorter list.
    m_CurrentIndex = (m_CurrentIndex + 1) % static_cast<int>(m_SpritesArray.size());
    if (Engine::Image* image = m_TargetImage.Get())
        image->SetSprite(m_SpritesArray[static_cast<size_t>(m_CurrentIndex)].Get());
}

} // namespace Lumo
