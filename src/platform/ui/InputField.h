// A one-line text entry: a press gives it the keyboard, typed text and Backspace edit it, Return
// or a press elsewhere ends the edit. The placeholder shows while the text is empty.
#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"

#include <string>

class InputField : public Selectable, public ISelectHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    float caretBlinkRate = 0.85f;  // blinks per second while focused
    int characterLimit = 0;  // characters, not bytes; 0 = no limit
    ContentType contentType = ContentType::Standard;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect() override;
    void OnDeselect() override;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // Characters of a UTF-8 text.
    static int CharacterCount(const std::string& s);

private:
    std::string Filter(const std::string& typed) const;
    void Show();
    std::string text_;
    bool focused_ = false;
    bool caretShown_ = false;
};
