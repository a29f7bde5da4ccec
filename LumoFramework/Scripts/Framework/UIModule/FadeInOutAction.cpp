/*
 * Plays a wipe loaded from a template as the visual part of a panel transition. PrepareTransition
 * loads it and OnTemplateLoaded attaches the copy and reports readiness; TransitionIn and
 * TransitionOut then run the wipe and report each end to the handler. OnTransitionDestroy gives
 * the loader back.
 */
#include "LumoFramework/Scripts/Framework/UIModule/FadeInOutAction.h"

#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Framework/UIModule/PanelLoader.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIHelper.h"

namespace Lumo
{

namespace
{
constexpr const char* kTemplateName = "SwitchAnimShaderAnim";
}

ITransitionHandler* FadeInOutAction::transitionHandler() const
{
    // The Ref stores the handler as a panel, so the interface is recovered by a cast, which yields
    // null once the panel is gone.
    return dynamic_cast<ITransitionHandler*>(m_Handler.Get());
}

void FadeInOutAction::SetTransitionHandler(ITransitionHandler* handler)
{
    m_Handler = handler ? handler->transitionPanel() : nullptr;
}

void FadeInOutAction::PrepareTransition()
{
    // A repeated prepare reuses the loader, after releasing what it held before.
    if (m_ResLoader)
        m_ResLoader->ReleaseAllRes();
    else
        m_ResLoader = ResLoader::Allocate("FadeInOutAnim");
    m_ResLoader->Add2Load(kTemplateName);
    m_ResLoader->LoadAsync(
        [weak = weak_from_this()]
        {
            if (std::shared_ptr<FadeInOutAction> self = weak.lock())
                self->OnTemplateLoaded();
        });
}

void FadeInOutAction::OnTemplateLoaded()
{
    ITransitionHandler* handler = transitionHandler();
    // OnTransitionDestroy empties the loader, so a load that finishes afterwards attaches nothing
    // and reports nothing.
    if (!handler || !m_ResLoader)
        return;
    Engine::Transform* parent = m_Handler->transform();
    if (Engine::GameObject* copy = PanelLoader::MakeCopy(m_ResLoader->LoadSync(kTemplateName), parent))
    {
        UIHelper::AttachUI(copy, parent);
        m_Effect = copy->GetComponent<SwitchAnimShaderEffect>();
    }
    // Reported even when no copy was made, since the transition waits for it.
    handler->OnTransitionPrepareFinish();
}

void FadeInOutAction::TransitionIn(AbstractPanel* /*panel*/)
{
    // The action is held weakly and the handler is looked up only at the end, as either may vanish
    // during the wipe.
    auto finish = [weak = weak_from_this()]
    {
        if (std::shared_ptr<FadeInOutAction> self = weak.lock())
            if (ITransitionHandler* handler = self->transitionHandler())
                handler->OnTransitionInFinish();
    };
    if (SwitchAnimShaderEffect* effect = m_Effect.Get())
        effect->FadeIn(finish);
    else
        finish();
}

void FadeInOutAction::TransitionOut(AbstractPanel* /*panel*/)
{
    auto finish = [weak = weak_from_this()]
    {
        if (std::shared_ptr<FadeInOutAction> self = weak.lock())
            if (ITransitionHandler* handler = self->transitionHandler())
                handler->OnTransitionOutFinish();
    };
    if (SwitchAnimShaderEffect* effect = m_Effect.Get())
        effect->FadeOut(finish);
    else
        finish();
}

void FadeInOutAction::OnTransitionDestroy()
{
    if (m_ResLoader)
        m_ResLoader->Recycle2Cache();
    // Dropping the pointer makes a later PrepareTransition allocate a new loader instead of using
    // the recycled one.
    m_ResLoader.reset();
}

} // namespace Lumo
