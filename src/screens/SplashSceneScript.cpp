/*
 * Runs the splash as three coroutines: IESplash keeps the time and starts the two fades, and each
 * fade writes its own alpha and redraws the shared image.
 */
#include "screens/SplashSceneScript.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "screens/SceneTransition.h"

void SplashSceneScript::Start() { StartCoroutine(IESplash()); }

Routine SplashSceneScript::IESplash() {
    StartCoroutine(IEFadeIn());
    co_await WaitForSeconds{kWaitBeforeFadeOut};
    StartCoroutine(IEFadeOut());
    co_await WaitForSeconds{kWaitBeforeChange};
    if (auto* transition = GetComponent<SceneTransition>()) transition->PerformTransition();
}

Routine SplashSceneScript::IEFadeIn() {
    float a = 1;
    fadeInAlpha_ = a;
    ShowFade();
    while (a > 0) {
        a -= Time::deltaTime();
        fadeInAlpha_ = a;
        ShowFade();
        co_await NextFrame{};
    }
}

Routine SplashSceneScript::IEFadeOut() {
    float a = 0;
    fadeOutAlpha_ = a;
    ShowFade();
    while (a < 1) {
        a += Time::deltaTime();
        fadeOutAlpha_ = a;
        ShowFade();
        co_await NextFrame{};
    }
}

void SplashSceneScript::ShowFade() {
    // At 0.6 s the alphas are about 0.4 and 0.1, so 0.4 shows; they meet near 0.25 at 0.75 s. The
    // clamp absorbs the last step of each fade, which can pass 0 or 1.
    if (Image* image = imgFade.get()) image->color = Color{0, 0, 0, std::clamp(std::max(fadeInAlpha_, fadeOutAlpha_), 0.0f, 1.0f)};
}
