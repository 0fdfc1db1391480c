// Stretches a background sprite over the whole view of the main camera, a little beyond its edges,
// with one of several backgrounds picked at random.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

struct Sprite;
class SpriteRenderer;

class ScaleToScreenSize : public Component {
public:
    std::vector<std::shared_ptr<Sprite>> bg;  // at least five
    // Names of the empty entries of bg, read only when picked: a full-screen picture each.
    std::vector<std::string> bgNames;

    // The scale that makes `sprite` cover the main camera's view (x, y), plus `margin`.
    static Vec2 ViewScale(const Sprite& sprite, float margin);

protected:
    void Start() override;
};
