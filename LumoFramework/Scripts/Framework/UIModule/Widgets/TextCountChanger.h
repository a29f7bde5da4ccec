#pragma once
// A count label that pops (to 1.2 and back) when its count changes from a positive one.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/UI/Text.h"

namespace Lumo
{

class TextCountChanger : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(TextCountChanger, m_Label)

public:
    void Awake() override;
    void SetCount(int count, bool anim = true);

    int count() const { return m_Count; }
    bool isPopping() const { return m_Tweener.IsActive(); }

    Engine::Ref<Engine::Text> m_Label;

private:
    void Pop();

    int m_Count = -1;
    Engine::Sequence m_Tweener;
};

} // namespace Lumo
