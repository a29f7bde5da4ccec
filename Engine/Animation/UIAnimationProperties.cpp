/*
 * Registers two named setters with the keyframe clip code, each a captureless callback that gets
 * the target object and a pointer to as many floats as its registration declares. Components are
 * looked up again on every call, so a graphic added after registration is written too.
 */
#include "Engine/Animation/UIAnimationProperties.h"

#include "Engine/Animation/KeyframeClip.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"

namespace Engine
{

void RegisterUIAnimationProperties()
{
    KeyframeClip::RegisterProperty("alpha", 1,
                                   [](GameObject& go, const float* v)
                                   {
                                       if (auto* group = go.GetComponent<CanvasGroup>())
                                       {
                                           // The return below keeps one call from writing both the
                                           // group and the graphics.
                                           group->SetAlpha(v[0]);
                                           return;
                                       }
                                       for (Graphic* graphic : go.GetComponents<Graphic>())
                                       {
                                           // Read, change and write back, so red, green and blue
                                           // keep what scripts gave them.
                                           Color c = graphic->color();
                                           c.a = v[0];
                                           graphic->SetColor(c);
                                       }
                                   });
    KeyframeClip::RegisterProperty("color", 4,
                                   [](GameObject& go, const float* v)
                                   {
                                       for (Graphic* graphic : go.GetComponents<Graphic>())
                                       {
                                           graphic->SetColor({v[0], v[1], v[2], v[3]});
                                       }
                                   });
}

} // namespace Engine
