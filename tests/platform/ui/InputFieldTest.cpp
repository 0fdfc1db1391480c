/*
 * Drives an InputField with injected pointer, text and key input and checks what it stores, shows
 * and reports. SetUp builds a box with a label and a placeholder as children, wires both into the
 * field and steps a frame before a test acts. Input takes effect when a frame is stepped, so Tap,
 * Type and Key inject first and step afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITestSupport.h"

namespace {

class InputFieldTest : public UIFixture {
protected:
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
    // Collects the text handed to onEndEdit, so a test can check both what was reported and that
    // the edit ended once.
    std::vector<std::string> ended;

    void SetUp() override {
        UIFixture::SetUp();
        Canvas* c = OverlayCanvas("MyInfor");
        Image* box = ImageAt(c->gameObject(), "inputFName", {300, 60});
        field = box->gameObject()->AddComponent<InputField>();
        label = MakeRect(box->gameObject(), "Text", {280, 50})->gameObject()->AddComponent<Text>();
        placeholder = MakeRect(box->gameObject(), "Placeholder", {280, 50})->gameObject()->AddComponent<Text>();
        placeholder->text = "Player_00000";
        field->textComponent = label;
        field->placeholder = placeholder;
        field->caretBlinkRate = 0;  // caret always on while focused
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        Engine::StepFrames(1);
    }
    void Type(std::string_view s) {
        Input::InjectText(s);
        Engine::StepFrames(1);
    }
    // Press and release fall in separate frames, so repeated calls give separate presses instead
    // of one long hold.
    void Key(KeyCode k) {
        Input::InjectKey(k, true);
        Engine::StepFrames(1);
        Input::InjectKey(k, false);
        Engine::StepFrames(1);
    }
};

TEST_F(InputFieldTest, PressFocusesAndTypedTextLandsInTheLabel) {
    Type("ignored");
    EXPECT_EQ(field->text(), "") << "no keyboard before a press";
    Tap(kCentre);
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(placeholder->enabled());
    Type("Pla");
    Type("yer");
    EXPECT_EQ(field->text(), "Player");
    EXPECT_EQ(label->text, "Player|") << "the caret shows while typing";
    EXPECT_FALSE(placeholder->enabled());
    Key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(label->text, "Player");
    EXPECT_EQ(ended, (std::vector<std::string>{"Player"}));
}

TEST_F(InputFieldTest, BackspaceRemovesWholeCharactersAndTheLimitCountsCharacters) {
    field->characterLimit = 4;
    Tap(kCentre);
    Type("Zoé");
    EXPECT_EQ(InputField::CharacterCount(field->text()), 3);
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "Zo");
    // Two of the four allowed characters are taken, so ë and l fit and the last two letters are
    // dropped.
    Type("ëlla");
    EXPECT_EQ(field->text(), "Zoël") << "four characters, five bytes";
    // Five presses meet four characters, so the last one acts on an empty field and must leave it
    // empty.
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder->enabled());
}

TEST_F(InputFieldTest, NumberFieldsKeepOnlyNumbersAndCodeTextObeysTheRules) {
    struct Case {
        InputField::ContentType type;
        const char* typed;
        const char* expected;
    };
    // The integer case drops the letter and the point, giving -125; the decimal case keeps its
    // first point and drops the second, giving 3.14; plain text loses the tab and the 0x7f control
    // character.
    const Case cases[] = {{InputField::ContentType::IntegerNumber, "-1a2.5", "-125"},
                          {InputField::ContentType::DecimalNumber, "3.1.4x", "3.14"},
                          {InputField::ContentType::Standard, "a\tb\x7f", "ab"}};
    for (const Case& c : cases) {
        field->contentType = c.type;
        field->SetText(c.typed);
        EXPECT_EQ(field->text(), c.expected) << c.typed;
    }
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEdit) {
    Tap(kCentre);
    Type("Bo");
    // The box covers x 210 to 510 and y 610 to 670, so this point lies outside it.
    Tap({100, 100});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Bo"}));
    Type("b");
    EXPECT_EQ(field->text(), "Bo");
    field->interactable = false;
    Tap(kCentre);
    EXPECT_FALSE(field->isFocused()) << "a locked field takes no keyboard";
}

}  // namespace
