/*
 * Offers coins for two kinds of ad and pays them out when the hub reports the ad as finished.
 * While online, CheckAds runs every second and turns each offer's readiness and cooldown end into
 * a button or a countdown. A tap goes through Watch, which starts the cooldown on the hub and
 * shows the ad. The hub then calls back into Grant, which saves the coins and opens the reward
 * popup, or into the skip notice.
 */
#include "screens/rewards/VideoFreeCoinController.h"

#include <cstdio>

#include "board/Board.h"
#include "board/LevelLoader.h"
#include "data/Configure.h"
#include "data/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/Text.h"
#include "screens/AudioManager.h"
#include "screens/MapScene.h"
#include "services/AdmobManager.h"

Event<> VideoFreeCoinController::OnAddCoin;

namespace {

// The repeating check is started, looked up and cancelled by this name, so all three uses must
// share it.
constexpr const char* kCheck = "CheckAds";

void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void ShowText(const Ref<Text>& t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

// One offer's state from its readiness and its cooldown end.
void CheckOffer(bool ready, const DateTime& readyAt, const Ref<GameObject>& pack, const Ref<GameObject>& button,
                const Ref<Text>& label) {
    // Readiness is tested before the cooldown, so without a ready ad the button stays hidden
    // however little time is left.
    if (!ready) {
        Show(button, false);
        return;
    }
    Show(pack, true);
    const double remaining = (readyAt - DateTime::UtcNow()).TotalSeconds();
    if (remaining > 0) {
        Show(button, false);
        // The cast drops the fraction, so with 0.4 s left the label reads "Ready in 00:00" and the
        // button is still hidden until a later check.
        if (label) label->text = VideoFreeCoinController::ReadyInText(static_cast<long long>(remaining));
        ShowText(label, true);
    } else {
        Show(button, true);
        ShowText(label, false);
    }
}

}  // namespace

// 75 gives "Ready in 01:15". Minutes do not wrap into hours, so 3600 gives "Ready in 60:00".
std::string VideoFreeCoinController::ReadyInText(long long seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", seconds / 60, seconds % 60);
    return std::string("Ready in ") + buf;
}

void VideoFreeCoinController::Start() {
    AdmobManager* hub = AdmobManager::instance.get();
    if (hub && hub->havingWifiStatus) WifiEnable();
    else WifiDisable();
}

void VideoFreeCoinController::OnEnable() {
    onlineToken_ = AdmobManager::OnAction_EnableWifi.Subscribe([this] { WifiEnable(); });
    offlineToken_ = AdmobManager::OnAction_DisableWifi.Subscribe([this] { WifiDisable(); });
}

void VideoFreeCoinController::OnDisable() {
    AdmobManager::OnAction_EnableWifi.Unsubscribe(onlineToken_);
    AdmobManager::OnAction_DisableWifi.Unsubscribe(offlineToken_);
    CancelInvoke(kCheck);
}

void VideoFreeCoinController::WifiEnable() {
    Show(objActive, true);
    Show(objInactive, false);
    // Both Start and the online event can lead here, and this test keeps a second repeating check
    // from being added. The direct call fills the panel at once, since the repeating one first
    // fires after 1 s.
    if (!IsInvoking(kCheck)) {
        CheckAds();
        InvokeRepeating(kCheck, [this] { CheckAds(); }, 1.0f, 1.0f);
    }
}

void VideoFreeCoinController::WifiDisable() {
    Show(objActive, false);
    Show(objInactive, true);
}

void VideoFreeCoinController::CheckAds() {
    AdmobManager* hub = AdmobManager::instance.get();
    // Going offline does not stop the repeating check. Its ticks end here until the connection is
    // back, and OnDisable cancels it.
    if (!hub || !hub->havingWifiStatus) return;
    CheckOffer(hub->CheckAdmob_RewardAvailable(), hub->pTimeReadyForVideoAds, pObjPack_AdmobAds_RewardedVideo,
               objBtnRewardedVideo, txDueTime_RewardedVideo);
    CheckOffer(hub->CheckAdmob_RewardInterstitalAvailable(), hub->pTimeReadyForAdsFull,
               pObjPack_AdmobAds_RewardedInterstitial, objBtnRewardedInterstitial, txDueTime_RewardedInterstitial);
}

void VideoFreeCoinController::OnClickBtn_ShowAdmobVideoAds() { Watch(false); }

void VideoFreeCoinController::OnClickBtn_ShowAdmobVideoAdsFull() { Watch(true); }

// The cooldown starts at the tap whether or not the ad then plays or pays, so a failing ad can not
// be retried in a loop.
void VideoFreeCoinController::Watch(bool interstitial) {
    Analytics::LogEvent("plv_VideoFreeCoin", {{"ads_type", interstitial ? "ADS_5s" : "ADS_30s"}});
    if (AdmobManager* hub = AdmobManager::instance.get()) {
        // A reference, so the assignment below changes the hub's own field, which CheckAds reads
        // back.
        DateTime& readyAt = interstitial ? hub->pTimeReadyForAdsFull : hub->pTimeReadyForVideoAds;
        // 60 to 89 whole seconds, counted in UTC because CheckOffer compares the end with UtcNow.
        readyAt = DateTime::UtcNow().AddSeconds(Random::Range(kCooldownMin, kCooldownMaxExclusive));
        // The hub may answer after the popup is gone, so each callback tests this Ref before using
        // the controller.
        Ref<VideoFreeCoinController> self(this);
        auto skip = [self] { if (self) self->OnAdsSkiped(); };
        if (interstitial)
            hub->ShowRewardedInterstitialAd([self] { if (self) self->AdsRewardedInterstitialShowComplete(); }, skip);
        else
            hub->ShowRewardVideoAds([self] { if (self) self->OnRewardAdsFinished(); }, skip);
    }
    PlaySoundClick();
    // Swaps the tapped button for its countdown now instead of at the next tick, and so has to
    // come after the cooldown is set.
    CheckAds();
}

void VideoFreeCoinController::OnRewardAdsFinished() {
    Grant(Configure::instance ? Configure::instance->admobCoin : 0, "WATCHADSFREECOIN_AdmobVideo");
}

void VideoFreeCoinController::AdsRewardedInterstitialShowComplete() {
    Grant(Configure::instance ? Configure::instance->admobFullCoin : 0, "WATCHADSFREECOIN_AdmobRewardedInterstitial");
}

void VideoFreeCoinController::Grant(int amount, const std::string& network) {
    const int coins = GameData::GetPlayerCoin() + amount;
    GameData::SavePlayerCoin(coins);
    // Raised after the save, so a listener that reads the player's coins gets the new total.
    OnAddCoin.Raise();
    GameObject* mapObj = GameObject::Find("MapScene");
    MapScene* map = mapObj ? mapObj->GetComponent<MapScene>() : nullptr;
    if (map) map->UpdateCoinAmountLabel();
    if (GameData* data = GameData::instance.get()) {
        // Clears what an earlier reward left in the slots, so the popup shows these coins alone.
        // The slots must be filled before the popup is opened below, because it reads them as it
        // is enabled.
        data->ResetAllRewardShow();
        data->eReward_1 = RewardType::COINS;
        data->iRewardNum_1 = amount;
        data->eShowType = ShowType::GET_REWARD;
    }
    // The popup opens on the map when there is one and otherwise on the board, so the offer can
    // pay out on either screen.
    if (map) {
        map->ShowRewardShowPopup();
    } else if (GameObject* boardObj = GameObject::Find("Board")) {
        if (auto* board = boardObj->GetComponent<Board>()) board->ShowRewardShowPopup();
    }
    StartCoroutine(IEPlayCoinSound());
    const int level = LevelLoader::instance ? LevelLoader::instance->level : 0;
    // CurCoin is the total after the grant: 100 coins plus 20 logs CurCoin_120 and AddAmount_20.
    Analytics::NewAdEvent("RewardReceived", "Video",
                          network + ":CurLevel_" + std::to_string(level) + ":CurCoin_" + std::to_string(coins) +
                              ":AddAmount_" + std::to_string(amount));
}

Routine VideoFreeCoinController::IEPlayCoinSound() {
    co_await NextFrame{};
    if (AudioManager* audio = AudioManager::instance.get()) audio->CoinAddAudio();
}

void VideoFreeCoinController::OnAdsSkiped() { ShowNotif(kSkipText); }

void VideoFreeCoinController::ShowNotif(std::string strText) {
    // A second notice replaces the first rather than being cut short by its timer.
    if (notif_) StopCoroutine(notif_);
    // The handle is kept so that the next notice can stop this one.
    notif_ = StartCoroutine(IEShowNotif(std::move(strText)));
}

Routine VideoFreeCoinController::IEShowNotif(std::string text) {
    // The text appears 0.5 s after the call and goes about 2.6 s after it. A notice stopped while
    // visible leaves its text up until its successor overwrites it here.
    co_await WaitForSeconds{0.5f};
    if (txNotif) {
        txNotif->text = text;
        txNotif->gameObject()->SetActive(true);
    }
    co_await WaitForSeconds{2.1f};
    if (txNotif) {
        txNotif->text = "";
        txNotif->gameObject()->SetActive(false);
    }
}

void VideoFreeCoinController::PlaySoundClick() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->ButtonClickAudio();
}
