/*
 * Offers the ways out of a lost level and settles their price. Both continues, by coins or by ad,
 * raise the stored revive count first and then meet in Revive, which gives the board moves and
 * closes the popup. Skip, replay and exit leave through toMap instead; skip and replay first set
 * the registry's autoPopup to tell the map which level to open. Too few coins leads to the
 * free-coins popup, at once for a continue and after a short notice for a skip.
 */
#include "screens/UILosePopup.h"

#include "board/Board.h"
#include "board/LevelLoader.h"
#include "data/Configure.h"
#include "data/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/Analytics.h"
#include "platform/sys/Prefs.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "screens/AudioManager.h"
#include "screens/Popup.h"
#include "screens/PopupOpener.h"
#include "screens/SceneTransition.h"
#include "screens/UITop.h"
#include "services/AdmobManager.h"

namespace {

int Level() { return LevelLoader::instance ? LevelLoader::instance->level : 1; }
std::string LevelText() { return std::to_string(Level()); }
std::string Version() { return Configure::instance ? Configure::instance->GetVerisonCode() : ""; }

// Takes a pointer to an AudioManager method, so each sound needs one line and is silently dropped
// when there is no manager.
void Audio(void (AudioManager::*sound)()) {
    if (AudioManager* audio = AudioManager::instance.get()) (audio->*sound)();
}

void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// Level numbers that open a new world: a skip into one leaves the map to show that world's start.
bool OpensWorld(int level) { return level > 1 && level % 500 == 1 && level <= 4001; }

}  // namespace

std::string UILosePopup::ReviveKey(int level) { return "REVIVE_LEVEL_" + std::to_string(level); }

// A level with nothing stored counts as 1, so the value is one more than the continues bought.
int UILosePopup::ReviveCount(int level) { return Prefs::GetInt(ReviveKey(level), 1); }

// The first continue costs the base price. With a base of 10 and a count of 3, the price is 10 + 5
// * 2 = 20.
int UILosePopup::KeepCost(int level) {
    int base = Configure::instance ? Configure::instance->keepPlayingCost : 0;
    return base + 5 * (ReviveCount(level) - 1);
}

void UILosePopup::Start() {
    if (Board* board = Board::Instance.get()) board->ShowCoinBar();
    const int level = Level();
    if (keepCost) keepCost->text = "-" + std::to_string(KeepCost(level));
    if (skipCost) skipCost->text = "-" + std::to_string(Configure::instance ? Configure::instance->skipLevelCost : 0);
    Analytics::LogEvent("plv_level_youlose", {{"level_name", "level_" + LevelText()}});

    // The registry flag lets the count rise once, however many times the player loses while it
    // stays set. With nothing stored, 1 is read, and 2 is both saved and reported.
    int n = Prefs::GetInt("OPEN_GAME_COUNT", 1);
    if (Configure* c = Configure::instance.get(); c && !c->bIsCheckOpenGameCount) {
        c->bIsCheckOpenGameCount = true;
        Prefs::SetInt("OPEN_GAME_COUNT", n + 1);
        Prefs::Save();
        ++n;
    }
    // The fallback keeps the event's usual shape when there is no board to ask.
    std::string left = Board::Instance ? Board::Instance->GetString_TargetLeft() : "TargetLeft_0_0_0_0";
    Analytics::NewProgressionEvent("fail", "LOSE_LEVEL_" + LevelText() + ":" + left + ":OPEN_GAME_COUNT_" + std::to_string(n));
}

namespace {

// A board that has no move left and cannot be given one: paying for moves there buys nothing.
bool ContinueCanHelp() { return !Board::Instance || Board::Instance->ContinueCanHelp(); }

}  // namespace

void UILosePopup::OnEnable() {
    Show(objNotifNotEnoughCoins, false);
    if (!ContinueCanHelp()) {
        // The price text sits inside the continue button, so the button is found through its
        // parent and the whole of it is hidden.
        if (keepCost)
            if (auto* keep = keepCost->GetComponentInParent<AnimatedButton>()) keep->gameObject()->SetActive(false);
        if (scriptBtnReviveVideo) scriptBtnReviveVideo->gameObject()->SetActive(false);
        if (GameObject* line = gameObject()->FindChild("Panel/Line"))
            if (auto* text = line->GetComponent<Text>()) text->text = "No move can be made on this board.";
    }
    AdmobManager* hub = AdmobManager::WhenReachable();
    // The video button needs all three: a board that moves can help, a reachable hub and an ad
    // that is ready. Otherwise the disabled look is shown and the button takes no press.
    bool ready = ContinueCanHelp() && hub && hub->RewardedAvailable();
    Show(objBtnReviveVideo_Enable, ready);
    Show(objBtnReviveVideo_Disable, !ready);
    if (scriptBtnReviveVideo) scriptBtnReviveVideo->interactable = ready;
    if (hub) hub->ShowBanner(false);
    // Coins won in the free-coins popup reach the coin bar through the hub's refresh on every coin save.
}

void UILosePopup::OnDisable() {
    // Undoes the ShowCoinBar call made in Start.
    if (Board* board = Board::Instance.get()) board->HideCoinBar();
}

void UILosePopup::OpenFreeCoins() {
    // The popup's own opener comes first; the board's is used when that one is absent or has no
    // prefab.
    if (videoFreeCoinPopup && videoFreeCoinPopup->popupPrefab) videoFreeCoinPopup->OpenPopup(true);
    else if (Board* board = Board::Instance.get(); board && board->freeVideoCoinsPopup) board->freeVideoCoinsPopup->OpenPopup(true);
}

void UILosePopup::KeepButtonClick() {
    // Checked again at the payment itself, so no coins are taken for a board that moves cannot
    // help, whatever the button shows.
    if (!ContinueCanHelp()) return;
    Audio(&AudioManager::ButtonClickAudio);
    const int level = Level();
    const int r = ReviveCount(level);
    // Count and price are read before the count is raised below; reading the price afterwards
    // would charge 5 coins too many.
    const int cost = KeepCost(level);
    const int coins = GameData::GetPlayerCoin();
    const std::string count = "COUNT_" + std::to_string(r);
    // Having exactly the price is enough. On a shortfall neither the revive count nor the coins
    // change.
    if (coins < cost) {
        Analytics::NewDesignEvent(Version() + ":REVIVE_LEVEL_FALSE:BY_COINS:" + count + ":LEVEL_" + LevelText() +
                                  "CUR_COINS_" + std::to_string(coins));
        OpenFreeCoins();
        return;
    }
    Audio(&AudioManager::CoinPayAudio);
    Analytics::LogEvent("plv_revive_coins", {{"level_name", "level_" + LevelText()}});
    Analytics::NewDesignEvent(Version() + ":REVIVE_LEVEL_SUCCESS:" + count + ":LEVEL_" + LevelText() + ":BY_COINS");
    Prefs::SetInt(ReviveKey(level), r + 1);
    Prefs::Save();
    GameData::SavePlayerCoin(coins - cost);
    Audio(&AudioManager::CoinAddAudio);
    Revive();
}

void UILosePopup::ShowRewardAds() {
    AdmobManager* hub = AdmobManager::instance.get();
    if (!hub || !ContinueCanHelp()) return;
    // The popup may be gone when the ad ends, so the callbacks go through a Ref that is tested
    // first.
    Ref<UILosePopup> self(this);
    auto ok = [self] {
        if (self) self->ActionRevive_AfterClickAdsOK();
    };
    auto skip = [self] {
        if (self) self->ActionRevive_AfterClickAdsSkip();
    };
    hub->ShowRewarded(ok, skip);
}

// An ad continue takes no coins but raises the same count, so it also makes the next coin continue
// dearer.
void UILosePopup::ActionRevive_AfterClickAdsOK() {
    const int level = Level();
    const int r = ReviveCount(level);
    Analytics::LogEvent("plv_revive_video", {{"level_name", "level_" + LevelText()}});
    Analytics::NewDesignEvent(Version() + ":REVIVE_LEVEL_SUCCESS:COUNT_" + std::to_string(r) + ":LEVEL_" + LevelText() +
                              ":BY_VIDEO");
    Prefs::SetInt(ReviveKey(level), r + 1);
    Prefs::Save();
    Revive();
}

// Only reports the skipped ad; count, moves and popup stay as they were, so the player can still
// choose another way out.
void UILosePopup::ActionRevive_AfterClickAdsSkip() {
    Analytics::NewDesignEvent(Version() + ":REVIVE_LEVEL_FALSE:BY_VIDEO:COUNT_" + std::to_string(ReviveCount(Level())) +
                              ":LEVEL_" + LevelText());
}

// The shared end of both payments; the revive count is already raised.
void UILosePopup::Revive() {
    if (Board* board = Board::Instance.get()) {
        // The moves are set, not added: the board goes on with exactly kReviveMoves, and the top
        // bar is given the same number.
        board->moveLeft = kReviveMoves;
        if (board->UITop) board->UITop->Add5Moves(kReviveMoves);
        // Hands the turn back to the player. The hint counter is cleared before Hint is called, so
        // hints start afresh for the revived board.
        board->state = GAME_STATE::WAITING_USER_SWAP;
        board->checkHintCall = 0;
        board->Hint();
    }
    // The popup is found by the name its instantiated copy carries. If the prefab is renamed, the
    // board revives but the popup stays open over it.
    if (GameObject* copy = GameObject::Find("LosePopup(Clone)"))
        if (auto* popup = copy->GetComponent<Popup>()) popup->Close();
}

void UILosePopup::OnClickBtn_ShowMenuAskSkip2000() {
    Audio(&AudioManager::ButtonClickAudio);
    Show(objMenuAskSkip2000, true);
}

void UILosePopup::OnClickBtn_CloseMenuAskSkip2000() {
    Audio(&AudioManager::ButtonClickAudio);
    Show(objMenuAskSkip2000, false);
}

// iType only picks the word in the success event: 1 reports ERROR, 0 reports DIFFICULT, and other
// values report nothing. The price and the skip are the same for each.
void UILosePopup::SkipButtonClick(int iType) {
    Audio(&AudioManager::ButtonClickAudio);
    Configure* c = Configure::instance.get();
    const int level = Level();
    const int cost = c ? c->skipLevelCost : 0;
    const int coins = GameData::GetPlayerCoin();
    // Built before the payment, so CurCoin reports the balance the player had when clicking.
    const std::string tail = ":COUNT_" + std::to_string(ReviveCount(level)) + ":LEVEL_" + LevelText() + ":CurCoin_" +
                             std::to_string(coins);
    if (coins < cost) {
        Analytics::NewDesignEvent(Version() + ":SKIP_LEVEL_BYCOINS_FALSE" + tail);
        Show(objNotifNotEnoughCoins, true);
        // The notice stays for kNotEnoughCoinsSeconds, then the coroutine hides it and opens the
        // free-coins popup.
        StartCoroutine(IEHideNotifNotEnoughCoins());
        return;
    }
    Audio(&AudioManager::CoinPayAudio);
    if (iType == 0 || iType == 1)
        Analytics::NewDesignEvent(Version() + ":SKIP_LEVEL_BYCOINS_SUCCESS:" + (iType == 1 ? "ERROR" : "DIFFICULT") + tail);
    GameData::SavePlayerCoin(coins - cost);
    if (Board* board = Board::Instance.get()) board->SaveLevelInfo(true);
    const int next = level + 1;
    // Skipping level 41 gives 42, which the map is told to open. Skipping level 500 gives 501, the
    // start of a new world, so autoPopup becomes 0 and the last clicked level is left alone.
    if (c) c->autoPopup = OpensWorld(next) ? 0 : next;
    if (!OpensWorld(next)) {
        Prefs::SetInt("LAST-CLICK-LEVEL", next);
        Prefs::Save();
    }
    if (toMap) toMap->PerformTransition();
}

Routine UILosePopup::IEHideNotifNotEnoughCoins() {
    co_await WaitForSeconds{kNotEnoughCoinsSeconds};
    HideNotifNotEnoughCoins();
}

void UILosePopup::HideNotifNotEnoughCoins() {
    Show(objNotifNotEnoughCoins, false);
    OpenFreeCoins();
}

void UILosePopup::ReplayButtonClick() {
    Audio(&AudioManager::ButtonClickAudio);
    // Replay goes through the map: autoPopup names the lost level, so its popup can open there
    // again.
    if (Configure* c = Configure::instance.get()) c->autoPopup = Level();
    if (toMap) toMap->PerformTransition();
}

void UILosePopup::ExitButtonClick() {
    // The interstitial is requested before the scene change begins. Without a reachable hub the
    // player simply leaves, and autoPopup is not touched on this path.
    if (AdmobManager* hub = AdmobManager::WhenReachable()) hub->ShowInterstitialAds(ShowAdsMenu::Lose);
    Audio(&AudioManager::ButtonClickAudio);
    if (toMap) toMap->PerformTransition();
}
