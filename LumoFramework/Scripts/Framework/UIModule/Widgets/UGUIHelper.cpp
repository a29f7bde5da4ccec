/*
 * Steps half the rect's width left or right of the transform's position: x 100 and width 40 give
 * 80 and 120, y unchanged.
 */
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/UGUIHelper.h"

namespace Lumo
{

Engine::Vector2 UGUIHelper::GetLeftEdge(const Engine::RectTransform* rectTransform)
{
    const Engine::Vector3 p = rectTransform->position();
    return {p.x - rectTransform->rect().width / 2, p.y};
}

Engine::Vector2 UGUIHelper::GetRightEdge(const Engine::RectTransform* rectTransform)
{
    const Engine::Vector3 p = rectTransform->position();
    return {p.x + rectTransform->rect().width / 2, p.y};
}

} // namespace Lumo
