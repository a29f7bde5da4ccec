/*
 * Builds a modal overlay in code, without a prefab or scene. Create makes the root with its canvas
 * components, then a stretched shade and a centred card as children, and returns the root and the
 * card. Callers pass the card, or another parent, to AddText and AddButton to fill it. Place does
 * the shared positioning, and AddButton uses AddText for its label.
 */
#include "Engine/UI/OverlayCanvas.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/SortingLayer.h"
#include "Engine/UI/Text.h"

namespace Engine
{

namespace
{

// The object must have a RectTransform, as the cast result is used unchecked; callers here pass
// true as the last argument of GameObject::Create before calling this. With both anchors at the
// parent's centre, size is the actual size.
RectTransform* Place(GameObject* go, Vector2 position, Vector2 size)
{
    auto* rect = dynamic_cast<RectTransform*>(go->transform());
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

} // namespace

OverlayCanvas::Parts OverlayCanvas::Create(const std::string& name, Vector2 cardSize)
{
    GameObject* root = GameObject::Create(name, nullptr, true);
    Object::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingLayerName(SortingLayer::layers().back());
    canvas->SetSortingOrder(kSortingOrder);
    root->AddComponent<CanvasScaler>();
    root->AddComponent<GraphicRaycaster>();

    // Created before the card, so it comes first among the root's children and lies behind the
    // card.
    GameObject* shade = GameObject::Create("Shade", root->transform(), true);
    auto* shadeRect = dynamic_cast<RectTransform*>(shade->transform());
    shadeRect->SetAnchorMin({0, 0});
    shadeRect->SetAnchorMax({1, 1});
    // With the anchors on opposite corners, a zero sizeDelta means exactly the parent's size,
    // whatever the screen.
    shadeRect->SetSizeDelta({0, 0});
    shade->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.85f)); // a raycast target: input below is blocked

    GameObject* card = GameObject::Create("Card", root->transform(), true);
    RectTransform* cardRect = Place(card, {0, 0}, cardSize);
    card->AddComponent<Image>()->SetColor(Color::FromBytes(246, 244, 238));
    return {root, cardRect};
}

Text* OverlayCanvas::AddText(Transform* parent, const std::string& name, const std::string& text, int fontSize,
                             Vector2 position, Vector2 size, Color color)
{
    GameObject* go = GameObject::Create(name, parent, true);
    Place(go, position, size);
    auto* label = go->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(TextAnchor::MiddleCenter);
    // The label of a button covers its whole face, so as a raycast target it would take the hits
    // meant for the button's image.
    label->SetRaycastTarget(false);
    return label;
}

Button* OverlayCanvas::AddButton(Transform* parent, const std::string& name, const std::string& label, Vector2 position,
                                 Vector2 size, Color face)
{
    GameObject* go = GameObject::Create(name, parent, true);
    Place(go, position, size);
    go->AddComponent<Image>()->SetColor(face);
    auto* button = go->AddComponent<Button>();
    // The font size follows the button's height and is cut to a whole number: a height of 100
    // gives 45, and 90 gives 40.
    AddText(go->transform(), "Label", label, static_cast<int>(size.y * 0.45f), {0, 0}, size, Color::white());
    return button;
}

} // namespace Engine
