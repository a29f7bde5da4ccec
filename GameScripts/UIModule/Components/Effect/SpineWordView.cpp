/*
 * Subscribes to the skeleton's Start event at Awake and switches the direct children by name each
 * time it fires. An animation with no child of its name hides them all.
 */
#include "GameScripts/UIModule/Components/Effect/SpineWordView.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Events/Delegate.h"

void SpineWordView::Awake()
{
    if (spine)
        spine->Start += Engine::Delegate<void(const Engine::TrackEntry&)>::Bind(this, &SpineWordView::OnAnimationStart);
}

void SpineWordView::OnAnimationStart(const Engine::TrackEntry& entry)
{
    Engine::Transform* node = transform();
    for (int i = 0; i < node->childCount(); ++i)
    {
        Engine::Transform* child = node->GetChild(i);
        child->gameObject()->SetActive(child->name() == entry.animationName);
    }
}
