/*
 * Moves a tutorial card's arrow and turns its button and mask events into steps of the help run by
 * NewHelpController. Each press sets one shared flag in Configure, and its release clears it
 * before any early return, so a missing controller cannot leave touches swallowed. Next swaps the
 * first card for the second; Skip ends the help.
 */
#include "screens/HelpPopup.h"

#include "board/LevelLoader.h"
#include "data/Configure.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tween.h"
#include "screens/AudioManager.h"
#include "screens/NewHelpController.h"

namespace {

int Level() { return LevelLoader::instance ? LevelLoader::instance->level : 0; }
int Step() { return NewHelpController::instance ? NewHelpController::instance->step : 0; }

void Bob(GameObject* go) {
    // The loop restarts rather than reverses: the arrow sinks 40 units in 1.5 s, jumps back up and
    // sinks again.
    Tween::MoveBy(go, Vec3{0, -HelpPopup::kArrowDrop, 0}, HelpPopup::kArrowSeconds,
                  TweenOptions().WithLoop(LoopType::Restart).Local());
}

}  // namespace

void HelpPopup::Start() {
    const int level = Level();
    static const int kArrowLevels[] = {1, 2, 3, 4, 5, 7, 10, 12, 15, 18, 20, 23, 25};
    bool arrowLevel = false;
    for (int l : kArrowLevels) arrowLevel = arrowLevel || l == level;
    if (arrowLevel && arrow) {
        Bob(arrow.get());
        // This card has a second arrow, the sibling right after the first, so both bob; the bound
        // check covers an arrow that stands last.
        if (level == 25 && Step() == 2) {
            Transform* parent = arrow->transform()->parent();
            int next = arrow->GetSiblingIndex() + 1;
            if (parent && next < static_cast<int>(parent->childCount())) Bob(parent->GetChild(next)->gameObject());
        }
    }
    if (level == 6 && Step() == 1)
        if (Transform* parent = transform()->parent())
            if (int at = parent->GetSiblingIndex(); at > 0) parent->SetSiblingIndex(at - 1);
}

void HelpPopup::Swallow(bool on) {
    if (Configure::instance) Configure::instance->touchIsSwallowed = on;
}

void HelpPopup::ClickSound() {
    if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
}

void HelpPopup::NextButtonDown() { Swallow(true); }
void HelpPopup::SkipButtonDown() { Swallow(true); }
void HelpPopup::MaskDown() { Swallow(true); }
void HelpPopup::MaskUp() { Swallow(false); }

void HelpPopup::NextButtonUp() {
    ClickSound();
    Swallow(false);
    NewHelpController* help = NewHelpController::instance.get();
    if (!help) return;
    const int level = Level();
    // Only these two levels go on from card 1 to card 2 here; elsewhere the release just clicks
    // and frees touches.
    if ((level != 13 && level != 1) || help->step != 1) return;
    GameObject* parent = transform()->parent() ? transform()->parent()->gameObject() : nullptr;
    help->ShowCard(level, 2, parent);
    if (const structDataHelp* guide = help->Guide(level, 2)) help->progress_HelpGuide(*guide);
    help->step = 2;
    gameObject()->SetActive(false);
}

void HelpPopup::SkipButtonUp() {
    ClickSound();
    Swallow(false);
    NewHelpController* help = NewHelpController::instance.get();
    if (!help) return;
    help->step = 0;
    help->SelfDisactive();
}
