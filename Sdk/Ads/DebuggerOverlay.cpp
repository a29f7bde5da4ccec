/*
 * Builds a debugger card from overlay canvas parts and remembers the current one in a
 * function-local static reference. Show closes the old card before it builds the next, and the
 * card's button leads back to Close, which forgets the reference and destroys the card's game
 * object.
 */
#include "Sdk/Ads/DebuggerOverlay.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/OverlayCanvas.h"
#include "Engine/UI/Text.h"

namespace Sdk::Ads
{

namespace
{

Engine::Ref<DebuggerOverlay>& Showing()
{
    static Engine::Ref<DebuggerOverlay> showing;
    return showing;
}

} // namespace

DebuggerOverlay* DebuggerOverlay::Show(const std::string& title, const std::vector<std::string>& lines)
{
    using Engine::Color;
    using Engine::OverlayCanvas;
    if (DebuggerOverlay* old = Current())
        old->Close();
    OverlayCanvas::Parts parts = OverlayCanvas::Create(kObjectName);
    auto* overlay = parts.root->AddComponent<DebuggerOverlay>();
    overlay->m_Title = title;
    // Lines past kMaxLines are dropped: of 20, the first 16 stay.
    overlay->m_Lines.assign(lines.begin(),
                            lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), kMaxLines)));
    const Color ink = Color::FromBytes(40, 40, 48);
    OverlayCanvas::AddText(parts.card, "Title", title, 72, {0, 560}, {860, 120}, ink);
    float y = 420;
    // Rows step down by 64 from 420, so the sixteenth sits at 420 - 15 * 64 = -540.
    for (size_t i = 0; i < overlay->m_Lines.size(); ++i, y -= 64)
        OverlayCanvas::AddText(parts.card, "Line" + std::to_string(i), overlay->m_Lines[i], 36, {0, y}, {860, 60},
                               Color::FromBytes(70, 70, 84));
    Engine::Button* close =
        OverlayCanvas::AddButton(parts.card, "Close", "X", {370, 590}, {140, 140}, Color::FromBytes(60, 60, 70));
    close->onClick() += [self = Engine::Ref<DebuggerOverlay>(overlay)]
    {
        if (self)
            self->Close();
    };
    Showing() = Engine::Ref<DebuggerOverlay>(overlay);
    return overlay;
}

DebuggerOverlay* DebuggerOverlay::Current()
{
    return Showing().Get();
}

void DebuggerOverlay::Close()
{
    // Closing an overlay that is no longer the current one must leave its successor registered.
    if (Showing().Get() == this)
        Showing() = Engine::Ref<DebuggerOverlay>();
    Engine::Object::Destroy(gameObject());
}

} // namespace Sdk::Ads
