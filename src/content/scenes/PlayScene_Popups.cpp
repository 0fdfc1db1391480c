#include "board/Board.h"
#include "content/scenes/PlayScene_Parts.h"
#include "platform/core/GameObject.h"
#include "screens/PopupOpener.h"

namespace {

PopupOpener* Opener(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name, parent);
    auto* opener = go->AddComponent<PopupOpener>();
    opener->popupName = name;
    return opener;
}

}  // namespace

void BuildPlayPopups(Board* board, GameObject* boardObj, GameObject* popupCanvas) {
    GameObject* popups = GameObject::Create("Popups", boardObj);
    board->targetPopup = Opener(popups, "TargetPopup");
    board->completedPopup = Opener(popups, "CompletedPopup");
    board->winPopup = Opener(popups, "WinPopup");
    board->losePopup = Opener(popups, "LosePopup");
    board->noMatchesPopup = Opener(popups, "NoMatchesPopup");
    board->plus5MovesPopup = Opener(popups, "Plus5MovesPopup");
    board->amazingPopup = Opener(popups, "AmazingPopup");
    board->excellentPopup = Opener(popups, "ExcellentPopup");
    board->greatPopup = Opener(popups, "GreatPopup");
    board->rewardShowPopup = Opener(popups, "RewardShowPopup");
    board->freeVideoCoinsPopup = Opener(popups, "FreeVideoCoinsPopup");
}

void RegisterPlayPopupTemplates() {}
