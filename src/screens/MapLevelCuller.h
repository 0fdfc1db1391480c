// Keeps only the level buttons near the screen active, so a map of 500 buttons draws and lays out
// a screenful of them. Buttons go up the content in level order.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class RectTransform;

class MapLevelCuller : public Component {
public:
    Ref<RectTransform> content;
    Ref<GameObject> levels;
    float viewHeight = 1280;  // canvas units shown
    float margin = 400;       // kept beyond each edge, so a fast fling never shows a gap

    void LateUpdate() override;
    // Applies the visible window now (the map calls it after it places the content).
    void Apply();
    int activeCount() const { return activeCount_; }

private:
    int activeCount_ = -1;
};
