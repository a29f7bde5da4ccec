#pragma once
// A text with links: each <a href=ADDRESS>label</a> shows its label in hyperlinkColor, and a tap on a label raises
// onHrefClick with its address. While enabled, the text opens the tapped address itself, https only (any other
// address is refused with a warning).
//
// Decisions:
// - A link's characters are counted in the shown text without tags and white space (startIndex inclusive,
//   endIndex exclusive); the label is a span of its own, so the layout's runs never straddle a link's edge and
//   each line of a link gets one click rectangle from its runs.
// - Click rectangles are in the text's local space (y up), rebuilt on every draw.
// Main thread only.
#include "Engine/Events/Event.h"
#include "Engine/Math/Color.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/Text.h"

#include <string>
#include <vector>

namespace Lumo
{

struct ClickAreas
{
    float xMin = 0.0f;
    float xMax = 0.0f;
    float yMin = 0.0f;
    float yMax = 0.0f;
};

struct HyperlinkInfo
{
    int startIndex = 0;
    int endIndex = 0;
    std::string linkUrl;
    std::vector<ClickAreas> clickAreas;
};

class HyperLinkText : public Engine::Text, public Engine::IPointerClickHandler
{
    ENGINE_COMPONENT_DERIVED(HyperLinkText, Engine::Text, hyperlinkColor)

public:
    static constexpr const char* pattern = "<a href=([^>\\n\\s]+)>(.*?)(</a>)";
    static constexpr const char* otherPattern = "<.+?>";
    static constexpr const char* colorStartStr = "<color=#";
    static constexpr const char* colorMidStr = ">";
    static constexpr const char* colorEndStr = "</color>";
    static constexpr int perCharVerCount = 4;

    void OnPointerClick(Engine::PointerEventData& eventData) override;
    // The link whose rectangles hold `local` (the text's local space); null when none.
    const HyperlinkInfo* LinkAt(Engine::Vector2 local) const;
    const std::vector<HyperlinkInfo>& hrefInfos() const;

    Engine::Color hyperlinkColor{0.2f, 0.45f, 1.0f, 1.0f};
    Engine::Event<const std::string&> onHrefClick;

protected:
    void OnEnable() override;
    void OnDisable() override;
    const std::string& shownText() const override;
    void OnPopulateMesh(std::vector<Engine::Render::Quad>& quads, const Engine::Rect& rect) override;

private:
    void Rewrite() const;
    void BuildClickAreas();
    void OpenLink(const std::string& url);

    mutable bool m_Rewritten = false;
    mutable std::string m_RewrittenFrom;
    mutable Engine::Color m_RewrittenColor;
    mutable std::string m_Shown;
    mutable std::vector<HyperlinkInfo> m_HrefInfos;
};

} // namespace Lumo
