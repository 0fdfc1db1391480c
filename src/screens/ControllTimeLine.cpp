/*
 * Start launches the intro as a coroutine, which waits once and then runs straight through.
 */
#include "screens/ControllTimeLine.h"

#include "platform/anim/PlayableDirector.h"
#include "platform/core/GameObject.h"

void ControllTimeLine::Start() { StartCoroutine(Intro()); }

Routine ControllTimeLine::Intro() {
    co_await WaitForSeconds{kIntroDelay};
    if (objBackGround) objBackGround->layer = 0;
    // Each reference is tested alone, so an unset one does not hold back the others.
    for (const Ref<GameObject>& go : {objTop, objBottom, objSettingBtn, objSearchBtn})
        if (go) go->SetActive(true);
    if (playableDirector) playableDirector->Play();
}
