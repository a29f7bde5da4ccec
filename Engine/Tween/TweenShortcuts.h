// One-call tweens of transforms. Each tween's target is the component it animates, so Tweens::Kill(transform)
// finds it, and it dies (untouched) if that component is destroyed. Every shortcut starts at once and returns
// the handle for easing, callbacks, loops or awaiting.
// Rotations take the shortest way per axis (Euler angles in degrees). Shakes: see ShakeTweener.h.
// Fades and colour tweens of images, texts and canvas groups live with those UI components.
#pragma once

#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Tween/Tween.h"

namespace Engine
{

Tween DoMove(Transform* target, Vector3 endValue, float duration);
Tween DoLocalMove(Transform* target, Vector3 endValue, float duration);
Tween DoLocalMoveX(Transform* target, float endValue, float duration);
Tween DoLocalMoveY(Transform* target, float endValue, float duration);
Tween DoAnchorPos(RectTransform* target, Vector2 endValue, float duration);
Tween DoAnchorPosX(RectTransform* target, float endValue, float duration);
Tween DoAnchorPosY(RectTransform* target, float endValue, float duration);

Tween DoScale(Transform* target, float endValue, float duration);
Tween DoScale(Transform* target, Vector3 endValue, float duration);
Tween DoScaleX(Transform* target, float endValue, float duration);
Tween DoScaleY(Transform* target, float endValue, float duration);

Tween DoRotate(Transform* target, Vector3 endEuler, float duration);
Tween DoLocalRotate(Transform* target, Vector3 endEuler, float duration);

Tween DoSizeDelta(RectTransform* target, Vector2 endValue, float duration);

Tween DoShakePosition(Transform* target, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
Tween DoShakePosition(Transform* target, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
Tween DoShakeAnchorPos(RectTransform* target, float duration, Vector2 strength, int vibrato = 10, float randomness = 90,
                       bool fadeOut = true);
Tween DoShakeRotation(Transform* target, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
Tween DoShakeScale(Transform* target, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true);

// Kills the tweens whose target is `target` (completing them first when asked); the number killed.
int DoKill(const Object* target, bool complete = false);

} // namespace Engine
