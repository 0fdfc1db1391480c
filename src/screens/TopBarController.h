// The world map's top bar. The booster popup shows a copy of it reduced to the coin counter.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;

class TopBarController : public Component {
public:
    Ref<Image> imgBG;

    void ShowForBooster();
    // Takes its picture and its two children again each time, as copies are re-enabled.
    void OnEnable() override;

private:
    Ref<GameObject> objWorldName, objStar;
};
