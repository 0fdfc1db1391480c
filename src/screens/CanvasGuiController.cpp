/*
 * Picks the card's picture from the current level, then moves the canvas to the shown display and
 * starts its animation. Hiding only moves the canvas away and counts the call, so the picture
 * stays set until the next show.
 */
#include "screens/CanvasGuiController.h"

#include "board/LevelLoader.h"
#include "platform/anim/Animation.h"
#include "platform/core/Random.h"
#include "platform/core/SingletonGuard.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

Ref<CanvasGuiController> CanvasGuiController::Instance;

void CanvasGuiController::Awake() { SingletonGuard(Instance, this, true); }

void CanvasGuiController::OnDestroy() {
    // Only the registered card clears the pointer; a duplicate being destroyed leaves the live one
    // reachable.
    if (Instance.get() == this) Instance = nullptr;
}

void CanvasGuiController::ShowImageGui() {
    SetImageGuide();
    if (auto* canvas = GetComponent<Canvas>()) {
        canvas->targetDisplay = kShownDisplay;
        canvas->sortingOrder = kSortingOrder;
    }
    if (auto* animation = GetComponent<Animation>()) animation->Play("LoadingMove2");
}

void CanvasGuiController::SetImageGuide() {
    Image* image = pImgGuide.get();
    if (!image || spriteArrGuide.empty()) return;
    // Level 1 gives index 0 and level 7 gives 6. Without a loader the -1 fails the range test and
    // leads to the random pick.
    int n = LevelLoader::instance ? LevelLoader::instance->level - 1 : -1;
    if (n >= 0 && n <= 6 && n < static_cast<int>(spriteArrGuide.size())) {
        image->sprite = Sprites::Pick(spriteArrGuide, spriteNamesGuide, static_cast<std::size_t>(n));
    } else {
        // Later levels show any picture; the draw is cosmetic, so it leaves the game's stream alone.
        const int pick = Random::Cosmetic().Range(0, static_cast<int>(spriteArrGuide.size()));
        image->sprite = Sprites::Pick(spriteArrGuide, spriteNamesGuide, static_cast<std::size_t>(pick));
    }
}

void CanvasGuiController::HideImageGui() {
    ++hideCalls;
    if (auto* canvas = GetComponent<Canvas>()) canvas->targetDisplay = kHiddenDisplay;
}
