// Animated loading dots: the label cycles through one, two, three and two dots after its own
// text, one step every 0.1 s, while the component is enabled.
#pragma once

#include <deque>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Text;

class LoadingTextAnimation : public Component {
public:
    Ref<Text> loadingText;
    static constexpr float delay = 0.1f;
    std::deque<std::string> loadingTextStates;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine AnimateText();
};
