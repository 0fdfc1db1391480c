// Marks a copy owned by the effect pool and sends it back when its particles are done (or,
// for an effect without particles, after its lifetime).
#pragma once

#include "platform/core/Component.h"

#include <string>

class PooledEffect : public Component {
public:
    std::string path;      // the template it was copied from
    float lifetime = 2;    // seconds, for effects without particle systems
    float age = 0;

    void OnEnable() override { age = 0; }
    void LateUpdate() override;
};
