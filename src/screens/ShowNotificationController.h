// The title screen's short notice (an account linked, a progress choice made): it closes itself.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class ShowNotificationController : public Component {
public:
    static constexpr float kShowTime = 0.8f;
    void Start() override;

private:
    Routine CloseLater();
};
