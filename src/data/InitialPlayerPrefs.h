// Gives the sound and music preferences their first values, so every reader of a first start
// finds them on. Must wake before anything reads them.
#pragma once

#include "platform/core/Component.h"

class InitialPlayerPrefs : public Component {
public:
    void Awake() override;
};
