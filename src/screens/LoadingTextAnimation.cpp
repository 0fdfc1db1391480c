#include "screens/LoadingTextAnimation.h"

#include "platform/ui/Text.h"

void LoadingTextAnimation::Awake() {
    if (!loadingText) loadingText = GetComponent<Text>();
    std::string text = loadingText ? loadingText->text : std::string();
    loadingTextStates = {text + " .", text + " ..", text + " ...", text + " .."};
}

void LoadingTextAnimation::OnEnable() { StartCoroutine(AnimateText()); }

// Disabling the component alone does not stop its routines, so the dots stop here; the queue
// keeps its place for the next enable.
void LoadingTextAnimation::OnDisable() { StopAllCoroutines(); }

Routine LoadingTextAnimation::AnimateText() {
    co_await WaitForSeconds{delay};
    while (true) {
        std::string next = loadingTextStates.front();
        loadingTextStates.pop_front();
        if (Text* label = loadingText.get()) label->text = next;
        loadingTextStates.push_back(next);
        co_await WaitForSeconds{delay};
    }
}
