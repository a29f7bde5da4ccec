#pragma once
// Fade and colour tweens of graphics (images, texts, ...) and canvas groups. Like the transform shortcuts, each
// tween's target is the component it animates (Tweens::Kill finds it by that), it never touches the component
// once destroyed, and it starts at once. A graphic's fade and colour tween its color(), not the selectable tint.
#include "Engine/Math/Color.h"
#include "Engine/Tween/Tween.h"

namespace Engine
{

class CanvasGroup;
class Graphic;

Tween DoFade(Graphic* target, float endValue, float duration);
Tween DoColor(Graphic* target, Color endValue, float duration);
Tween DoFade(CanvasGroup* target, float endValue, float duration);

} // namespace Engine
