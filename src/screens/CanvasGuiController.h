// The guide card shown while the play scene loads: a canvas with a picture of the level being
// entered, one for the whole run. It is never destroyed; it is shown by moving its canvas to
// display 0 and hidden by moving it to display 5, where it neither draws nor takes presses.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;
struct Sprite;

class CanvasGuiController : public Component {
public:
    static Ref<CanvasGuiController> Instance;

    static constexpr int kShownDisplay = 0;
    static constexpr int kHiddenDisplay = 5;
    static constexpr int kSortingOrder = 3;

    Ref<Image> pImgGuide;
    // At least seven: the first seven belong to levels 1 to 7. An empty picture is read by its name
    // in spriteNamesGuide when first shown (each is half a megabyte and a run shows few of them).
    std::vector<std::shared_ptr<Sprite>> spriteArrGuide;
    std::vector<std::string> spriteNamesGuide;

    // How often the card was asked to hide (the board's tests read it).
    int hideCalls = 0;

    void ShowImageGui();
    void SetImageGuide();
    void HideImageGui();

    void Awake() override;
    void OnDestroy() override;
};
