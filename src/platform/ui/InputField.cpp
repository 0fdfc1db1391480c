/*
 * Holds the text and the focus flag, and pushes both to the label and placeholder through Show.
 * While focused, Update applies Backspace, then typed characters by way of Filter, then Return.
 * Focus arrives through ActivateInputField or OnSelect and leaves through DeactivateInputField,
 * which fires onEndEdit once per focus because it returns early when focus is already gone.
 */
#include "platform/ui/InputField.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/TextLayout.h"

#include <cmath>

int InputField::CharacterCount(const std::string& s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); i += TextLayout::CharLength(s, i)) ++n;
    return n;
}

void InputField::Awake() {
    Selectable::Awake();
    Show();
}

// Counting starts from the characters already in text_, so the limit covers old and new together:
// with a limit of 5 and "abc" present, typing "defg" returns "de".
std::string InputField::Filter(const std::string& typed) const {
    std::string out;
    int count = CharacterCount(text_);
    for (std::size_t i = 0; i < typed.size();) {
        std::size_t n = TextLayout::CharLength(typed, i);
        std::string ch = typed.substr(i, n);
        i += n;
        unsigned char c0 = static_cast<unsigned char>(ch[0]);
        if (n == 1 && (c0 < 0x20 || c0 == 0x7f)) continue;  // control keys come as key presses
        if (characterLimit > 0 && count >= characterLimit) break;
        // Sign and point are judged against the whole text including what this call has accepted,
        // so "1.2.3" pasted into an empty decimal field becomes "1.23", and a minus passes only as
        // the very first character.
        std::string sofar = text_ + out;
        if (contentType == ContentType::IntegerNumber) {
            bool sign = ch == "-" && sofar.empty();
            if (!sign && !(n == 1 && c0 >= '0' && c0 <= '9')) continue;
        } else if (contentType == ContentType::DecimalNumber) {
            bool sign = ch == "-" && sofar.empty();
            bool point = ch == "." && sofar.find('.') == std::string::npos;
            if (!sign && !point && !(n == 1 && c0 >= '0' && c0 <= '9')) continue;
        }
        out += ch;
        ++count;
    }
    return out;
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text_.clear();
    // Code-set text obeys the same limit and content type as typed text.
    text_ = Filter(value);
    Show();
}

void InputField::SetText(const std::string& value) {
    std::string before = text_;
    SetTextWithoutNotify(value);
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    Show();
    if (EventSystem::currentSelectedGameObject() != gameObject()) EventSystem::SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection changes, so an OnDeselect arriving from that change stops at
    // the check above and does not end the edit twice.
    focused_ = false;
    Show();
    if (EventSystem::currentSelectedGameObject() == gameObject()) EventSystem::SetSelectedGameObject(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::OnSelect() {
    if (!IsInteractable()) return;
    focused_ = true;
    Show();
}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    std::string before = text_;
    if (Input::GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
        // Remove the last whole character, not its last byte.
        std::size_t last = 0;
        // After the loop, last is the byte where the final character starts: "aé" has characters
        // at bytes 0 and 1, so erasing from 1 leaves "a".
        for (std::size_t i = 0; i < text_.size(); i += TextLayout::CharLength(text_, i)) last = i;
        text_.erase(last);
    }
    const std::string& typed = Input::inputString();
    if (!typed.empty()) text_ += Filter(typed);
    // One comparison covers Backspace and typing, so a frame sends at most one change event, and
    // it goes out before Return can send onEndEdit.
    if (text_ != before) {
        Show();
        onValueChanged.Invoke(text_);
    }
    if (Input::GetKeyDown(KeyCode::Return)) {
        DeactivateInputField();
        return;
    }
    // At 0.85 blinks per second a cycle lasts about 1.18 s, with the caret visible for the first
    // half. Show runs only when that state flips.
    bool caret = caretBlinkRate <= 0 || std::fmod(Time::unscaledTime() * caretBlinkRate, 1.0f) < 0.5f;
    if (caret != caretShown_) Show();
}

void InputField::Show() {
    // The caret is only shown, never part of the text.
    caretShown_ = focused_ && (caretBlinkRate <= 0 || std::fmod(Time::unscaledTime() * caretBlinkRate, 1.0f) < 0.5f);
    if (Text* t = textComponent.get()) t->text = caretShown_ ? text_ + "|" : text_;
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}
