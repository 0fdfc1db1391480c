/*
 * Takes the hint panel from question to result. Enabling it puts back the question with its yes
 * and no buttons; a press on watch hands two callbacks to the ads hub, and the one that runs swaps
 * in a result text with the close button alone.
 */
#include "screens/RequestHintController.h"

#include "board/Board.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/AudioManager.h"
#include "services/AdmobManager.h"

namespace {

void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void Click() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->ButtonClickAudio();
}

}  // namespace

void RequestHintController::Start() {
    if (GameObject* go = GameObject::Find("Board")) pScriptBoard = go->GetComponent<Board>();
}

// Resets on each enable because closing only deactivates the object, which would otherwise come
// back showing the last result.
void RequestHintController::OnEnable() {
    if (txNotif) txNotif->text = strNotif1;
    Show(objBtnYes, true);
    Show(objBtnNo, true);
    Show(objBtnClose, false);
}

void RequestHintController::OnClickBtn_Watch() {
    Click();
    AdmobManager* hub = AdmobManager::instance.get();
    if (!hub) return;
    // The callbacks hold a Ref and test it, so one that runs after the panel is destroyed does
    // nothing.
    Ref<RequestHintController> self(this);
    auto ok = [self] {
        if (self) self->ActionRewardHint();
    };
    auto skip = [self] {
        if (self) self->ActionSkipHint();
    };
    hub->ShowRewarded(ok, skip);
}

void RequestHintController::ShowResult(const char* text) {
    if (txNotif) txNotif->text = text;
    Show(objBtnYes, false);
    Show(objBtnNo, false);
    Show(objBtnClose, true);
}

void RequestHintController::ActionRewardHint() {
    if (pScriptBoard) pScriptBoard->SetRewardHintTime();
    ShowResult(strNotif4);
}

void RequestHintController::ActionSkipHint() { ShowResult(strNotif3); }
void RequestHintController::ActionVideoNotAvailable() { ShowResult(strNotif2); }
void RequestHintController::ActionRewardedNotAvailable() { ShowResult(strNotif2); }

void RequestHintController::OnClickBtn_Close() {
    Click();
    gameObject()->SetActive(false);
}
