/*
 * Prepares a level before play by writing the player's choices into the Configure registry. Start
 * clears the three booster flags and fills the slots, and from then on clicks toggle those flags
 * or open a shop. The gift follows its own path: a rewarded ad ends in a callback that stores the
 * gift number and redraws the button. PlayButtonClick starts the scene change and reports what was
 * chosen. The three boosters share one code path through slot(), which maps a number to its
 * fields.
 */
#include "screens/UILevelPopup.h"

#include <string>

#include "board/LevelLoader.h"
#include "data/Configure.h"
#include "data/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/sdk/Analytics.h"
#include "platform/sys/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/AudioManager.h"
#include "screens/NewHelpController.h"
#include "screens/PopupOpener.h"
#include "screens/SceneTransition.h"
#include "services/AdmobManager.h"

namespace {

// Level 0 stands for no loader, which keeps every booster with a positive unlock level locked.
int Level() { return LevelLoader::instance ? LevelLoader::instance->level : 0; }

void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

template <class T>
void ShowObjectOf(const Ref<T>& c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

// Here and in the two helpers below, 1 is five moves, 2 is rainbow, and any other number falls to
// bomb breaker. Callers must check the range first.
int BeginCount(int k) {
    switch (k) {
    case 1: return GameData::GetBeginFiveMoves();
    case 2: return GameData::GetBeginRainbow();
    default: return GameData::GetBeginBombBreaker();
    }
}

int UnlockLevel(const Configure& c, int k) {
    switch (k) {
    case 1: return c.beginFiveMovesLevel;
    case 2: return c.beginRainbowLevel;
    default: return c.beginBombBreakerLevel;
    }
}

// Returns a reference, so flipping the result changes the registry itself.
bool& ChosenFlag(Configure& c, int k) {
    switch (k) {
    case 1: return c.beginFiveMoves;
    case 2: return c.beginRainbow;
    default: return c.beginBombBreaker;
    }
}

}  // namespace

// The Slot holds references to the members, so a copy of it still writes through: setting
// s.available in Start is what BeginBoosterClick later reads. A Slot must not outlive the popup.
UILevelPopup::Slot UILevelPopup::slot(int k) {
    switch (k) {
    case 1: return {tick1, add1, number1, beginBooster1Popup, avaialbe1, booster1, locked1, lockedText1};
    case 2: return {tick2, add2, number2, beginBooster2Popup, avaialbe2, booster2, locked2, lockedText2};
    default: return {tick3, add3, number3, beginBooster3Popup, avaialbe3, booster3, locked3, lockedText3};
    }
}

void UILevelPopup::Start() {
    Configure* c = Configure::instance.get();
    const int level = Level();
    if (levelText) levelText->text = "Level " + std::to_string(level);
    // Choices made in an earlier popup must not carry over to this level, so each new popup starts
    // with nothing ticked.
    if (c) c->beginFiveMoves = c->beginRainbow = c->beginBombBreaker = false;  // the gift is kept

    const int stars = GameData::GetLevelStar(level);
    // A star value outside 1 to 3 hides all three; a value of 2 shows the first two.
    const bool known = stars >= 1 && stars <= 3;
    Show(star1, known && stars >= 1);
    Show(star2, known && stars >= 2);
    Show(star3, known && stars >= 3);

    if (LevelLoader* loader = LevelLoader::instance.get()) {
        if (targetText) targetText->text = loader->targetText;
        // A cake value of 3 gives "cake_3_4"; zero or less gives an empty name.
        cakeName_ = loader->cake > 0 ? "cake_" + std::to_string(loader->cake) + "_4" : "";
    }

    for (int k = 1; k <= 3; ++k) {
        Slot s = slot(k);
        // Without a registry the unlock level is 0, so the slots count as available.
        const int unlock = c ? UnlockLevel(*c, k) : 0;
        s.available = level >= unlock;
        if (s.available) {
            const int count = BeginCount(k);
            Show(s.tick, false);
            if (s.number) s.number->text = count >= 1 ? std::to_string(count) : "0";
            // The plus mark appears only at a count of zero, where a click leads to the shop
            // instead of a choice.
            Show(s.add, count < 1);
            Show(s.locked, false);
        } else {
            if (s.number) {
                s.number->text = "0";
                ShowObjectOf(s.number, false);
            }
            Show(s.add, false);
            Show(s.tick, false);
            ShowObjectOf(s.booster, false);
            Show(s.locked, true);
            if (s.lockedText) s.lockedText->text = "Require\nLevel " + std::to_string(unlock);
        }
    }

    ShowGift(c ? c->beginGiftVideo : 0);

    AdmobManager* hub = AdmobManager::instance.get();
    Show(objNoWifi, !(hub && hub->havingWifiStatus));
}

void UILevelPopup::OnEnable() {
    // The handlers capture this, so the tokens are kept for OnDisable to remove them; a handler
    // left behind would call into a popup that is gone.
    wifiOn_ = AdmobManager::OnAction_EnableWifi += [this] { WifiEnable(); };
    wifiOff_ = AdmobManager::OnAction_DisableWifi += [this] { WifiDisable(); };
}

void UILevelPopup::OnDisable() {
    AdmobManager::OnAction_EnableWifi -= wifiOn_;
    AdmobManager::OnAction_DisableWifi -= wifiOff_;
    // A begin-booster card points into this popup: it does not outlive it on the map.
    NewHelpController* help = NewHelpController::instance.get();
    if (help && help->bIsOnMap && help->current && help->current->activeInHierarchy()) help->SelfDisactive();
}

// Shows the gift button with the granted gift's icon and tick, or with its own picture when none.
void UILevelPopup::ShowGift(int gift) {
    Show(objIconGift, true);
    // Only the Image component is switched, so the object stays active while a granted gift hides
    // its picture.
    if (objIconGift)
        if (auto* image = objIconGift->GetComponent<Image>()) image->SetEnabled(gift == 0);
    Show(objTickGift, gift != 0);
    Show(objGift1, gift == 1);
    Show(objGift2, gift == 2);
    Show(objGift3, gift == 3);
}

void UILevelPopup::BeginBoosterClick(int booster) {
    if (booster == 4) {
        ButtonClickAudio();
        Configure* c = Configure::instance.get();
        AdmobManager* hub = AdmobManager::instance.get();
        // One gift at a time: while a gift number is stored, a click plays the sound but requests
        // no further ad.
        if (!c || c->beginGiftVideo != 0 || !hub) return;
        // The ad can end after the popup has closed, so the callbacks hold a Ref and test it
        // before calling back.
        Ref<UILevelPopup> self(this);
        auto ok = [self] {
            if (self) self->WatchVideoGetBooster_Success();
        };
        auto skip = [self] {
            if (self) self->WatchVideoGetBooster_Failse();
        };
        hub->ShowRewarded(ok, skip);
        return;
    }
    // slot() would treat any other number as booster 3, so the range is checked here.
    if (booster < 1 || booster > 3) return;
    Slot s = slot(booster);
    if (!s.available) return;

    const int level = Level();
    // On levels 10, 20 and 23 the click itself completes help step 1, so the card is dismissed
    // before the shop or the choice follows.
    if (NewHelpController* help = NewHelpController::instance.get())
        if ((level == 10 || level == 20 || level == 23) && help->step == 1) help->SelfDisactive();

    // The count is read afresh, so a booster bought since Start can be chosen without reopening
    // the popup.
    if (BeginCount(booster) < 1) {
        if (s.shop) s.shop->OpenPopup(true);
        return;
    }

    ButtonClickAudio();
    Configure* c = Configure::instance.get();
    if (!c) return;
    bool& chosen = ChosenFlag(*c, booster);
    // A second click takes the choice back. The owned count is not touched here.
    chosen = !chosen;
    Show(s.tick, chosen);
    // The tick and the number take turns: a chosen booster shows its tick, an unchosen one its
    // count.
    ShowObjectOf(s.number, !chosen);
}

void UILevelPopup::ShowBought(int k, int amount) {
    if (k < 1 || k > 3) return;
    Slot s = slot(k);
    if (s.number) s.number->text = std::to_string(amount);
    Show(s.add, false);
}

void UILevelPopup::PlayButtonClick() {
    ButtonClickAudio();
    // The transition comes before the registry check, so play still starts without a registry;
    // only the usage events are lost.
    if (transition) transition->PerformTransition();

    Configure* c = Configure::instance.get();
    if (!c) return;
    const std::string version = c->GetVerisonCode(), level = std::to_string(Level());
    if (c->beginRainbow) Analytics::NewDesignEvent(version + ":Use_Begin_Rainbow:Level_" + level);
    if (c->beginBombBreaker) Analytics::NewDesignEvent(version + ":Use_Begin_Bomb_Breaker:Level_" + level);
    if (c->beginFiveMoves) Analytics::NewDesignEvent(version + ":Use_Begin_Five_Moves:Level_" + level);
    if (c->beginGiftVideo != 0) Analytics::NewDesignEvent(version + ":Use_Gift_Bonus:Level_" + level);
}

void UILevelPopup::WatchVideoGetBooster_Success() {
    Configure* c = Configure::instance.get();
    if (!c) return;
    // The value must lie in 1 to 3, the numbers ShowGift has icons for. Being nonzero, it also
    // blocks another ad.
    c->beginGiftVideo = Random::Range(1, 4);
    ShowGift(c->beginGiftVideo);
}

// A skipped or failed ad grants nothing: the gift number stays 0, so the button can be tried
// again.
void UILevelPopup::WatchVideoGetBooster_Failse() { Log::Debug("---------------------> Watch video for free gift failse"); }

void UILevelPopup::WifiEnable() { Show(objNoWifi, false); }
void UILevelPopup::WifiDisable() { Show(objNoWifi, true); }

void UILevelPopup::ButtonClickAudio() {
    if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
}
