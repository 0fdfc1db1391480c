// Writes "Version <name> - <code>" of the installed version into the label it sits on.
#pragma once

#include "platform/core/Component.h"

class VersionShow : public Component {
public:
    void Start() override;
};
