#pragma once
// A single-line text box. Pressing it (while interactable) selects it and starts editing; pressing elsewhere
// (deselecting it) or Return ends editing; Escape ends it and restores the text it had when editing began. The field
// stays selected after Return or Escape; pressing it again edits again. While editing, the typed
// text of each frame (Input::inputString()) is appended, code point by code point up to characterLimit (0: no
// limit); Backspace (the key, or '\b' in the typed text) removes the last code point; other control characters are
// dropped. onValueChanged runs after every change of text, onEndEdit when editing ends, with the text.
// The text is shown in textComponent; the placeholder graphic is shown only while the text is empty.
#include "Engine/Core/Ref.h"
#include "Engine/Events/Event.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"

#include <string>

namespace Engine
{

class InputField : public Selectable, public ISelectHandler, public IDeselectHandler
{
    ENGINE_COMPONENT_DERIVED(InputField, Selectable, m_TextComponent, m_Placeholder, m_Text, m_CharacterLimit)

public:
    const std::string& text() const { return m_Text; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    Text* textComponent() const { return m_TextComponent.Get(); }
    void SetTextComponent(Text* value);
    Graphic* placeholder() const { return m_Placeholder.Get(); }
    void SetPlaceholder(Graphic* value);
    int characterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int value);
    bool isFocused() const { return m_Focused; }
    Event<const std::string&>& onValueChanged() { return m_OnValueChanged; }
    Event<const std::string&>& onEndEdit() { return m_OnEndEdit; }

    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Append(const std::string& typed);
    void Backspace();
    void EndEditing(bool canceled);
    void UpdateLabel();

    Ref<Text> m_TextComponent;
    Ref<Graphic> m_Placeholder;
    std::string m_Text;
    int m_CharacterLimit = 0;
    bool m_Focused = false;
    std::string m_OriginalText;
    Event<const std::string&> m_OnValueChanged;
    Event<const std::string&> m_OnEndEdit;
};

} // namespace Engine
