/*
 * Writes the count to the label at once, while the pop runs beside it as a scale sequence.
 */
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/TextCountChanger.h"

#include "Engine/Tween/TweenShortcuts.h"
#include "Engine/Tween/Tweens.h"

#include <string>

namespace Lumo
{

void TextCountChanger::Awake()
{
    if (!m_Label)
        m_Label = GetComponent<Engine::Text>();
}

void TextCountChanger::SetCount(int count, bool anim)
{
    // Tests the old count: the initial -1 keeps the first call still, 0 to 5 does not pop, and 5
    // to 5 does.
    if (m_Count > 0 && anim)
        Pop();
    m_Count = count;
    if (Engine::Text* label = m_Label.Get())
        label->SetText(std::to_string(count));
}

void TextCountChanger::Pop()
{
    // Two sequences would fight over the scale.
    m_Tweener.Kill();
    Engine::Ref<TextCountChanger> self(this);
    m_Tweener = Engine::Tweens::NewSequence()
                    .Append(Engine::DoScale(transform(), 1.2f, 0.3f))
                    .Append(Engine::DoScale(transform(), 1.0f, 0.2f))
                    .OnComplete(
                        [self]
                        {
                            // An empty sequence replaces the finished one, if this component still
                            // exists.
                            if (self)
                                self->m_Tweener = Engine::Sequence();
                        });
}

} // namespace Lumo
