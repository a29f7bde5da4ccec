#pragma once
// The component on a list's cell template: it tells the list an item's size.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Reflection/Reflect.h"

namespace Lumo
{

class IUListItemView : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(IUListItemView)

public:
    Engine::RectTransform* rectTransform() const { return dynamic_cast<Engine::RectTransform*>(transform()); }
    virtual Engine::Vector2 GetItemSize(int index) const
    {
        (void)index;
        const Engine::Rect r = rectTransform()->rect();
        return {r.width, r.height};
    }
};

} // namespace Lumo
