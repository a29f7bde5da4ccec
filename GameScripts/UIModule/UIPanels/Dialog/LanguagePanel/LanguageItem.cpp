/*
 * Shows one language's own name, paints the row as chosen or not, and passes a tap on to the
 * panel, which decides what to do with it.
 */
#include "GameScripts/UIModule/UIPanels/Dialog/LanguagePanel/LanguageItem.h"

#include <array>
#include <string>

namespace MainGame
{

using Lumo::AllLanguage;

std::string_view LanguageItem::NativeName(AllLanguage lan)
{
    // Indexed by the enum's value, so the order must follow AllLanguage, with slot 0 for Unknown.
    // A language added without a name here would show an empty text.
    static constexpr std::array<std::string_view, Lumo::kLanguageCount + 1> kNames = {
        "English",    "English",       "Español", "Bahasa Indonesia", "Português", "Français",
        "Tiếng Việt", "Bahasa Melayu", "Türkçe",  "Русский",          "ไทย",       "Polski",
        "Українська", "Deutsch",       "Română",  "Български",        "Italiano"};
    const auto index = static_cast<std::size_t>(lan);
    // A value outside the table, including a negative one turned huge by the cast, falls back to
    // slot 0.
    return index < kNames.size() ? kNames[index] : kNames[0];
}

void LanguageItem::Start()
{
    if (text)
        text->SetText(std::string(NativeName(language)));
    if (button)
        button->AddListener([this] { OnLanguageItemClick.Invoke(language); });
}

void LanguageItem::UpdateState(bool selected)
{
    if (tick)
        tick->SetActive(selected);
    if (background)
        background->SetColor(selected ? select : unselect);
    if (text)
        text->SetColor(selected ? selectText : unselectText);
}

} // namespace MainGame
