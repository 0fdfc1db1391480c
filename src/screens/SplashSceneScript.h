// The first scene: the splash fades in from black, fades back out and changes to the title screen
// through the SceneTransition on its own object, 1 s after it starts whatever its fades show.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;

class SplashSceneScript : public Component {
public:
    static constexpr float kWaitBeforeFadeOut = 0.5f;
    static constexpr float kWaitBeforeChange = 0.5f;

    Ref<Image> imgFade;

    void Start() override;

private:
    Routine IESplash();
    Routine IEFadeIn();
    Routine IEFadeOut();
    void ShowFade();

    // The two fades overlap for half a second; the overlay shows the darker of them, so the
    // splash clears halfway and darkens again without a jump.
    float fadeInAlpha_ = 0;
    float fadeOutAlpha_ = 0;
};
