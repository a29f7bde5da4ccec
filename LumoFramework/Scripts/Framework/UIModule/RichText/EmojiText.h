#pragma once
// A text whose emoji markers ("[smile]": letters and digits in square brackets, listed in the emoji index) are
// drawn as pictures from an emoji sheet. Without rich text, or without an index, the text is drawn unchanged.
//
// Decisions:
// - The index is "<read-only folder>/Emoji/emoji.txt", read on the first draw that needs it: a header line, then
//   tab-separated lines whose column 1 is the marker and columns 3, 4 and 5 the cell's x, y and size in the
//   sheet's texture coordinates. A missing file logs one error and leaves every text plain; a line that does not
//   parse is skipped with a warning.
// - Each known marker is laid out as one transparent "W", so the line leaves it room without growing taller; the
//   picture is a square as wide as that letter (0.8 of it without EMOJI_LARGE), centred on it and on its line,
//   drawn by an EmojiLayer child with the sheet as its texture.
// Main thread only.
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/UI/Text.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Lumo
{

class EmojiLayer;

struct EmojiInfo
{
    float x = 0.0f;
    float y = 0.0f;
    float size = 0.0f;
    int len = 0;
};

class EmojiText : public Engine::Text
{
    ENGINE_COMPONENT_DERIVED(EmojiText, Engine::Text, m_EmojiSheet)

public:
    static constexpr bool EMOJI_LARGE = true;
    static constexpr const char* kIndexPath = "/Emoji/emoji.txt";

    // Loaded on first use; an empty map when the file is missing.
    static const std::unordered_map<std::string, EmojiInfo>& EmojiIndex();
    // The next use reads the file again (the read-only folder changed).
    static void ReloadEmojiIndex();

    Engine::Texture2D* emojiSheet() const { return m_EmojiSheet.Get(); }
    void SetEmojiSheet(Engine::Texture2D* sheet) { m_EmojiSheet = sheet; }
    // The emoji quads of the last draw.
    const std::vector<Engine::Render::Quad>& emojiQuads() const;

    Engine::Ref<Engine::Texture2D> m_EmojiSheet;

protected:
    void Awake() override;
    const std::string& shownText() const override;
    void OnPopulateMesh(std::vector<Engine::Render::Quad>& quads, const Engine::Rect& rect) override;

private:
    void Rewrite() const;
    std::vector<Engine::Render::Quad> EmojiQuads() const;

    // The shown text and its markers, rebuilt when text() or the rich-text switch changes.
    mutable std::string m_RewrittenFrom;
    mutable bool m_RewrittenRich = false;
    mutable bool m_Rewritten = false;
    mutable std::string m_Shown;
    mutable std::vector<EmojiInfo> m_Markers; // the known markers, in text order
    Engine::Ref<EmojiLayer> m_Layer;
};

} // namespace Lumo
