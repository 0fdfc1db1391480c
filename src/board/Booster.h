// The booster bar of the play screen: which in-level boosters are offered from which level, arming
// and disarming them, and spending one when the board has used it.
#pragma once

#include <array>

#include "board/BoardEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Board;
class GameObject;
class NewHelpController;
class PopupOpener;
class Text;

class Booster : public Component {
public:
    static Ref<Booster> instance;

    Ref<Board> board;
    Ref<GameObject> singleBooster, rowBooster, columnBooster, rainbowBooster, ovenBooster;
    Ref<GameObject> singleActive, rowActive, columnActive, rainbowActive, ovenActive;
    Ref<Text> singleAmount, rowAmount, columnAmount, rainbowAmount, ovenAmount;
    Ref<GameObject> single_PlusBtn, row_PlusBtn, column_PlusBtn, rainbow_PlusBtn, oven_PlusBtn;
    Ref<PopupOpener> singleBoosterPopup, rowBoosterPopup, columnBoosterPopup, rainbowBoosterPopup, ovenBoosterPopup;

    // The level from which each in-level booster is offered.
    static int UnlockLevel(BOOSTER_TYPE type);

    void SingleBoosterClick() { Click(BOOSTER_TYPE::SINGLE_BREAKER); }
    void RowBoosterClick() { Click(BOOSTER_TYPE::ROW_BREAKER); }
    void ColumnBoosterClick() { Click(BOOSTER_TYPE::COLUMN_BREAKER); }
    void RainbowBoosterClick() { Click(BOOSTER_TYPE::RAINBOW_BREAKER); }
    void OvenBoosterClick() { Click(BOOSTER_TYPE::OVEN_BREAKER); }

    void ActiveBooster(BOOSTER_TYPE type);
    void CancelBooster(BOOSTER_TYPE type);
    void ShowPopup(BOOSTER_TYPE type);
    void BoosterComplete();
    void UpdateBoosterUI();
    void CheckAndSetPos();

    // A button locked while another booster is armed ignores presses.
    bool Interactable(BOOSTER_TYPE type) const { return interactable_[Slot(type)]; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static int Count(BOOSTER_TYPE type);
    static void SaveCount(BOOSTER_TYPE type, int count);

private:
    std::array<bool, 6> interactable_{true, true, true, true, true, true};

    static size_t Slot(BOOSTER_TYPE type);
    void Click(BOOSTER_TYPE type);
    void ShowLessonStep2(NewHelpController* help, BOOSTER_TYPE type);
    static void ClickSound();
    GameObject* Button(BOOSTER_TYPE type) const;
    GameObject* Highlight(BOOSTER_TYPE type) const;
    GameObject* PlusMark(BOOSTER_TYPE type) const;
    Text* Amount(BOOSTER_TYPE type) const;
    PopupOpener* Popup(BOOSTER_TYPE type) const;
};
