/*
 * Edits a line of UTF-8 text from keyboard input while focused and mirrors it to a label and a
 * placeholder. Selection or a left click starts editing and remembers the text; Update then
 * applies typed characters until Return, Escape, deselection or disabling leads to EndEditing.
 * Edits go through SetText, which applies the limit, refreshes the label and then notifies
 * listeners.
 */
#include "Engine/UI/InputField.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Utf8.h"
#include "Engine/Render/Unicode.h"
#include "Engine/UI/EventSystem.h"

namespace Engine
{

namespace
{

// The limit counts code points, not bytes, so a two-byte letter uses up one place.
size_t CodePoints(const std::string& text)
{
    size_t count = 0;
    for (size_t pos = 0; pos < text.size();)
    {
        Render::Unicode::DecodeNext(text, pos);
        ++count;
    }
    return count;
}

// Drops code points past `limit` (0: none).
std::string Limit(const std::string& text, int limit)
{
    if (limit <= 0)
        return text;
    size_t pos = 0;
    for (int i = 0; i < limit && pos < text.size(); ++i)
        Render::Unicode::DecodeNext(text, pos);
    return text.substr(0, pos);
}

} // namespace

void InputField::SetText(std::string value)
{
    std::string limited = Limit(value, m_CharacterLimit);
    // Comparing after limiting means that text which ends up unchanged raises no event.
    if (limited == m_Text)
        return;
    m_Text = std::move(limited);
    UpdateLabel();
    m_OnValueChanged.Invoke(m_Text);
}

void InputField::SetTextWithoutNotify(std::string value)
{
    m_Text = Limit(value, m_CharacterLimit);
    UpdateLabel();
}

void InputField::SetTextComponent(Text* value)
{
    m_TextComponent = value;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* value)
{
    m_Placeholder = value;
    UpdateLabel();
}

void InputField::SetCharacterLimit(int value)
{
    m_CharacterLimit = Mathf::Max(0, value);
    // Trims the current text to the new limit; listeners hear of it only if something was cut.
    SetText(m_Text);
}

void InputField::ActivateInputField()
{
    // Without the focus check, a second activation would overwrite m_OriginalText with half-edited
    // text, and Escape would restore that.
    if (m_Focused || !IsActive() || !IsInteractable())
        return;
    m_Focused = true;
    m_OriginalText = m_Text;
}

void InputField::DeactivateInputField()
{
    EndEditing(false);
}

void InputField::OnPointerDown(PointerEventData& eventData)
{
    Selectable::OnPointerDown(eventData);
    if (eventData.button() != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable())
        return;
    EventSystem* es = EventSystem::current();
    // Selecting the object leads to OnSelect, which activates the field. If it is still selected
    // after Return ended editing, the click has to activate it directly.
    if (es && es->currentSelectedGameObject() != gameObject())
        es->SetSelectedGameObject(gameObject(), eventData);
    else
        ActivateInputField();
}

void InputField::OnSelect(BaseEventData&)
{
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData&)
{
    DeactivateInputField();
}

void InputField::OnEnable()
{
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable()
{
    EndEditing(false);
    Selectable::OnDisable();
}

void InputField::Update()
{
    if (!m_Focused)
        return;
    if (Input::GetKeyDown(KeyCode::Escape))
    {
        EndEditing(true);
        return;
    }
    if (Input::GetKeyDown(KeyCode::Backspace))
        Backspace();
    const std::string& typed = Input::inputString();
    // Focus is tested for each character because a newline ends editing, and the rest of the input
    // must then be ignored.
    for (size_t pos = 0; pos < typed.size() && m_Focused;)
    {
        char32_t cp = Render::Unicode::DecodeNext(typed, pos);
        if (cp == U'\b')
            Backspace();
        else if (cp == U'\n' || cp == U'\r')
            EndEditing(false);
        else if (cp >= 0x20 && cp != 0x7F)
        {
            std::string one;
            AppendUtf8(one, cp);
            Append(one);
        }
    }
    // If a newline in the typed text already ended editing, m_Focused is false and the end event
    // is not raised twice.
    if (m_Focused && Input::GetKeyDown(KeyCode::Return))
        EndEditing(false);
}

void InputField::Append(const std::string& typed)
{
    if (m_CharacterLimit > 0 && CodePoints(m_Text) >= static_cast<size_t>(m_CharacterLimit))
        return;
    SetText(m_Text + typed);
}

void InputField::Backspace()
{
    if (m_Text.empty())
        return;
    // Steps back over continuation bytes (10xxxxxx) to the lead byte, so a whole code point goes:
    // for C3 A9 both bytes are removed.
    size_t end = m_Text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(m_Text[end]) & 0xC0) == 0x80)
        --end;
    SetText(m_Text.substr(0, end));
}

void InputField::EndEditing(bool canceled)
{
    if (!m_Focused)
        return;
    // Cleared before any listener runs, so a listener that deactivates the field returns at the
    // check above instead of ending the edit again.
    m_Focused = false;
    if (canceled)
        SetText(m_OriginalText);
    m_OnEndEdit.Invoke(m_Text);
}

void InputField::UpdateLabel()
{
    if (Text* label = m_TextComponent.Get())
        label->SetText(m_Text);
    if (Graphic* placeholder = m_Placeholder.Get())
        placeholder->SetEnabled(m_Text.empty());
}

} // namespace Engine
