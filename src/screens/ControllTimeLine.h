// The intro of a scene: after 1.5 s the background drops to layer 0, the bars and their buttons
// appear and the timeline plays.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class PlayableDirector;

class ControllTimeLine : public Component {
public:
    static constexpr float kIntroDelay = 1.5f;

    Ref<GameObject> objBackGround, objTop, objBottom, objSettingBtn, objSearchBtn;
    Ref<PlayableDirector> playableDirector;

    void Start() override;

private:
    Routine Intro();
};
