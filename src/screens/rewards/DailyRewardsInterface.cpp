/*
 * Shows the state held by DailyRewards and pays what is claimed. Start subscribes to its two
 * events, and UpdateUI then copies the state into the day cells. A claim goes from OnClaimClick
 * into ClaimPrize, whose event comes back to OnClaimPrize for the payment; afterwards the cells
 * are filled again. Update runs the countdown while no day can be claimed and asks for a new check
 * when it runs out. DailyRewards must exist before Start, or the popup stays unbound.
 */
#include "screens/rewards/DailyRewardsInterface.h"

#include <cstdio>

#include "data/Configure.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/sdk/Analytics.h"
#include "platform/sys/Prefs.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Text.h"
#include "screens/AudioManager.h"
#include "screens/MapScene.h"
#include "screens/rewards/DailyRewardUI.h"
#include "screens/rewards/DailyRewards.h"
#include "services/AdmobManager.h"

namespace {

DailyRewards* State() { return DailyRewards::instance.get(); }

MapScene* Map() {
    GameObject* go = GameObject::Find("MapScene");
    return go ? go->GetComponent<MapScene>() : nullptr;
}

DateTime HubNow() {
    AdmobManager* hub = AdmobManager::instance.get();
    return hub ? hub->GetServerDateTimeNow() : DateTime::MinValue();
}

// Days count from 1, so day 1 reads rewards[0]. The range check matters because Days() answers 1
// even for an empty table; such a day is worth 0 coins.
int Prize(int day) {
    const auto* c = Configure::instance.get();
    return c && day >= 1 && day <= static_cast<int>(c->rewards.size()) ? c->rewards[day - 1] : 0;
}

}  // namespace

// Hours are not wrapped at a day: 3661 gives 01:01:01 and 90000 gives 25:00:00. The caller passes
// no negative values.
std::string DailyRewardsInterface::CountdownText(long long seconds) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return std::string("Return in ") + buf + " to claim your reward";
}

void DailyRewardsInterface::Start() {
    if (objTestPanel) objTestPanel->SetActive(Settings::GetBool("developer_panel"));
    InitParam();
}

void DailyRewardsInterface::InitParam() {
    DailyRewards* s = State();
    if (!s) return;
    // Checked before UpdateUI so that the first filling of the cells uses the present time and not
    // the state left by an earlier check.
    s->WifiEnable_CheckRewards();
    // The tokens are the only handle for unsubscribing in OnDestroy, so this should run once per
    // popup; the handlers capture this and must not outlive it.
    claimToken_ = s->onClaimPrize.Subscribe([this](int day) { OnClaimPrize(day); });
    alreadyToken_ = s->onPrizeAlreadyClaimed.Subscribe([this](int day) { OnPrizeAlreadyClaimed(day); });
    UpdateUI();
}

void DailyRewardsInterface::OnDestroy() {
    if (DailyRewards* s = State()) {
        s->onClaimPrize.Unsubscribe(claimToken_);
        s->onPrizeAlreadyClaimed.Unsubscribe(alreadyToken_);
    }
}

void DailyRewardsInterface::UpdateUI() {
    DailyRewards* s = State();
    if (!s) return;
    bool anyAvailable = false;
    for (int d = 1; d <= static_cast<int>(arrObjDay.size()); ++d) {
        GameObject* go = arrObjDay[d - 1].get();
        auto* cell = go ? go->GetComponent<DailyRewardUI>() : nullptr;
        if (!cell) continue;
        cell->day = d;
        cell->reward = Prize(d);
        cell->spriteEnable = arrSpriteBtnCollect[0];
        cell->spriteDisable = arrSpriteBtnCollect[1];
        // The order of the tests matters little to a normal day but keeps claimed days closed.
        // With lastReward 3 and availableReward 4, cells 1 to 3 are collected, 4 is available and
        // the rest wait. After the last day of the cycle lastReward wraps to 0, so no cell counts
        // as collected.
        cell->m_pStatus = d <= s->lastReward           ? DailyRewardStatus::COLLECTED
                          : d == s->availableReward ? DailyRewardStatus::AVAILABLE
                                                    : DailyRewardStatus::NOT_AVAILABLE;
        anyAvailable = anyAvailable || cell->m_pStatus == DailyRewardStatus::AVAILABLE;
        cell->Refresh();
    }
    if (txtTimeDue) txtTimeDue->gameObject()->SetActive(!anyAvailable);
    // No real countdown value is -1, so the Update call below writes the text at once, even if the
    // second has not changed.
    shownSeconds_ = -1;
    Update();
}

void DailyRewardsInterface::Update() {
    if (!txtTimeDue || !txtTimeDue->gameObject()->activeSelf()) return;
    DailyRewards* s = State();
    if (!s) return;
    AdmobManager* hub = AdmobManager::instance.get();
    if (!hub || hub->ServerTime() == DateTime::MinValue()) {
        txtTimeDue->text = "Connect to the internet to claim your reward";
        return;
    }
    s->_now = HubNow();
    const double remaining = (s->lastRewardTime.AddHours(24) - s->_now).TotalSeconds();
    if (remaining > 0) {
        // The fraction is cut off, so 59.9 seconds read as 00:00:59 and the last part of a second
        // as 00:00:00.
        const auto whole = static_cast<long long>(remaining);
        if (whole != shownSeconds_) txtTimeDue->text = CountdownText(whole);
        shownSeconds_ = whole;
    } else {
        // The new check makes the next day available. Once its cell is marked, UpdateUI hides the
        // label, and the Update call nested in it returns at its first test.
        s->WifiEnable_CheckRewards();
        UpdateUI();
    }
}

void DailyRewardsInterface::OnClaimClick() {
    DailyRewards* s = State();
    if (!s) return;
    // Logged before the claim, because ClaimPrize ends with a new check that replaces
    // availableReward.
    Analytics::LogEvent("plv_daily_reward", {{"daily_name", "day_" + std::to_string(s->availableReward)}});
    s->ClaimPrize(s->availableReward);
    UpdateUI();
}

void DailyRewardsInterface::OnClaimPrize(int day) {
    GameData* data = GameData::instance.get();
    if (!data) return;
    data->ResetAllRewardShow();
    const int days = DailyRewards::Days();
    const int coins = Prize(day);
    data->eReward_1 = RewardType::COINS;
    data->iRewardNum_1 = coins;
    GameData::SavePlayerCoin(GameData::GetPlayerCoin() + coins);
    if (AudioManager* audio = AudioManager::instance.get()) audio->CoinAddAudio();
    MapScene* map = Map();
    if (map) map->UpdateCoinAmountLabel();
    // The last day of the cycle adds boosters to its coins; the other days fill only the first
    // reward slot.
    if (day == days) {
        // Two different boosters, one or two of each.
        auto kind = [] { return static_cast<RewardType>(Random::Range(1, 6)); };
        data->eReward_2 = kind();
        data->iRewardNum_2 = Random::Range(1, 3);
        add_ItemRewardToSave(data->eReward_2, data->iRewardNum_2);
        // Drawn again until it differs from the first kind. With five kinds a repeat comes up
        // about once in five draws, so the loop is short.
        do data->eReward_3 = kind();
        while (data->eReward_3 == data->eReward_2);
        data->iRewardNum_3 = Random::Range(1, 3);
        add_ItemRewardToSave(data->eReward_3, data->iRewardNum_3);
    }
    // The popup is opened last, after the reward slots and the show type have been set.
    data->eShowType = ShowType::GET_REWARD;
    if (map) map->ShowRewardShowPopup();
}

// Adds to the stock already saved. Types outside the five boosters are ignored; coins are paid
// separately in OnClaimPrize.
void DailyRewardsInterface::add_ItemRewardToSave(RewardType eType, int iNum) {
    switch (eType) {
        case RewardType::SINGLE: GameData::SaveSingleBreaker(GameData::GetSingleBreaker() + iNum); break;
        case RewardType::ROW: GameData::SaveRowBreaker(GameData::GetRowBreaker() + iNum); break;
        case RewardType::COLLUM: GameData::SaveColumnBreaker(GameData::GetColumnBreaker() + iNum); break;
        case RewardType::RAINBOW: GameData::SaveRainbowBreaker(GameData::GetRainbowBreaker() + iNum); break;
        case RewardType::SWITCH: GameData::SaveOvenBreaker(GameData::GetOvenBreaker() + iNum); break;
        default: break;
    }
}

void DailyRewardsInterface::OnResetClick() {
    DailyRewards* s = State();
    if (!s) return;
    // With both keys gone the check below finds no claim time and last day 0, so day 1 is due as
    // soon as the server time is known.
    s->Reset();
    s->lastRewardTime = DateTime::MinValue();
    s->WifiEnable_CheckRewards();
    UpdateUI();
}

void DailyRewardsInterface::Add24h() {
    DailyRewards* s = State();
    if (!s) return;
    s->lastRewardTime = HubNow().AddDays(-1);
    // The check reads the preference store and not the field, so the shifted time has to be
    // written there first. Exactly one day back is enough, since the rule is at least 24 hours.
    Prefs::SetString(DailyRewards::LAST_REWARD_TIME, s->lastRewardTime.ToRoundTripString());
    Prefs::Save();
    s->WifiEnable_CheckRewards();
    UpdateUI();
}

void DailyRewardsInterface::Add3h() {
    DailyRewards* s = State();
    if (!s) return;
    auto stored = DateTime::Parse(Prefs::GetString(DailyRewards::LAST_REWARD_TIME));
    if (!stored) return;
    // Ages the stored claim by three hours, so eight presses cover a full day. Without a readable
    // stored time there is nothing to shift.
    s->lastRewardTime = stored->ToUniversalTime().AddHours(-3);
    Prefs::SetString(DailyRewards::LAST_REWARD_TIME, s->lastRewardTime.ToRoundTripString());
    Prefs::Save();
    s->WifiEnable_CheckRewards();
    UpdateUI();
}

void DailyRewardsInterface::ButtonClickAudio() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->ButtonClickAudio();
}
