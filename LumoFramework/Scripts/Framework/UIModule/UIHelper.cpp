#include "LumoFramework/Scripts/Framework/UIModule/UIHelper.h"

#include "Engine/Core/RectTransform.h"

namespace Lumo
{

void UIHelper::AttachUI(Engine::GameObject* object, Engine::Transform* parent)
{
    if (!object)
        return;
    Engine::Transform* t = object->transform();
    auto* rect = dynamic_cast<Engine::RectTransform*>(t);
    const Engine::Vector3 scale = t->localScale();
    const Engine::Quaternion rotation = t->localRotation();
    const Engine::Vector2 anchored = rect ? rect->anchoredPosition() : Engine::Vector2{};
    const Engine::Vector2 size = rect ? rect->sizeDelta() : Engine::Vector2{};
    t->SetParent(parent, false);
    t->SetLocalScale(scale);
    t->SetLocalRotation(rotation);
    if (rect)
    {
        rect->SetAnchoredPosition(anchored);
        rect->SetSizeDelta(size);
    }
}

} // namespace Lumo
