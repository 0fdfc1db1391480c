#include "screens/rewards/DailyRewards.h"

#include "data/Configure.h"
#include "platform/core/GameObject.h"
#include "platform/sys/Prefs.h"
#include "screens/rewards/Reminder.h"
#include "services/AdmobManager.h"

Ref<DailyRewards> DailyRewards::instance;

namespace {

void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

DateTime HubNow() {
    AdmobManager* hub = AdmobManager::instance.get();
    return hub ? hub->GetServerDateTimeNow() : DateTime::MinValue();
}

bool HubTimeKnown() {
    AdmobManager* hub = AdmobManager::instance.get();
    return hub && hub->ServerTime() != DateTime::MinValue();
}

}  // namespace

int DailyRewards::Days() {
    const int n = Configure::instance ? static_cast<int>(Configure::instance->rewards.size()) : 0;
    return n > 0 ? n : 1;
}

DailyRewards::Availability DailyRewards::Check(const std::string& storedTime, int storedDay, int days, DateTime now,
                                               bool timeKnown) {
    Availability a;
    a.lastReward = days > 0 ? ((storedDay % days) + days) % days : 0;
    a.lastRewardTime = now;
    // Without a server time the comparison would be against year 1: nothing is due yet.
    if (!timeKnown) return a;
    // A claim time that does not read counts as none; the next claim writes a good one. In either
    // case the next day of the cycle is due now (day 1 on a first run).
    auto parsed = storedTime.empty() ? std::nullopt : DateTime::Parse(storedTime);
    if (!parsed) {
        a.day = a.lastReward + 1;
        return a;
    }
    a.lastRewardTime = parsed->ToUniversalTime();
    // Signed: a stored time later than now (a clock moved back) allows no claim.
    const double hours = (now.ToUniversalTime() - a.lastRewardTime).TotalHours();
    if (hours >= 24) a.day = a.lastReward + 1;
    return a;
}

void DailyRewards::Awake() {
    if (!instance) instance = Ref<DailyRewards>(this);
}

void DailyRewards::Start() {
    Show(pObjNotifDaily, false);
    AdmobManager* hub = AdmobManager::instance.get();
    if (hub && hub->havingWifiStatus) WifiEnable_CheckRewards();
}

void DailyRewards::OnEnable() {
    onlineToken_ = AdmobManager::OnAction_EnableWifi.Subscribe([this] { WifiEnable_CheckRewards(); });
    offlineToken_ = AdmobManager::OnAction_DisableWifi.Subscribe([this] { WifiDisable_Check(); });
}

void DailyRewards::OnDisable() {
    AdmobManager::OnAction_EnableWifi.Unsubscribe(onlineToken_);
    AdmobManager::OnAction_DisableWifi.Unsubscribe(offlineToken_);
}

void DailyRewards::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void DailyRewards::WifiEnable_CheckRewards() {
    _now = HubNow();
    const Availability a =
        Check(Prefs::GetString(LAST_REWARD_TIME), Prefs::GetInt(LAST_REWARD, 0), Days(), _now, HubTimeKnown());
    lastReward = a.lastReward;
    lastRewardTime = a.lastRewardTime;
    availableReward = a.day;
    Show(pObjNotifDaily, availableReward != -1);
}

void DailyRewards::WifiDisable_Check() { Show(pObjNotifDaily, false); }

void DailyRewards::ClaimPrize(int day) {
    if (day == availableReward && day != -1) {
        onClaimPrize.Raise(day);
        Prefs::SetInt(LAST_REWARD, availableReward);
        _now = HubNow();
        Prefs::SetString(LAST_REWARD_TIME, _now.ToRoundTripString());
        Prefs::Save();
        ScheduleReminder();
    } else if (lastReward >= day) {
        onPrizeAlreadyClaimed.Raise(day);
    }
    WifiEnable_CheckRewards();
}

// One reminder at a time: the previous one is cancelled before the next day's is scheduled.
void DailyRewards::ScheduleReminder() {
    Notification notice;
    notice.title = "\xF0\x9F\x92\xB0 Daily Rewards \xF0\x9F\x92\xB0";
    notice.text = "Rewards day " + std::to_string(availableReward + 1) + " is ready";
    notice.smallIcon = "icon_0";
    notice.largeIcon = "icon_1";
    notice.fireTime = DateTime::Now().AddHours(24);
    notice.repeat = TimeSpan::FromDays(2);
    Reminder::Replace({"channel_id_daily", "Channel for Daily", "Channel for Daily", NotificationImportance::High},
                      notice, ID_NOTIF_DAILY);
}

void DailyRewards::Reset() {
    Prefs::DeleteKey(LAST_REWARD);
    Prefs::DeleteKey(LAST_REWARD_TIME);
    Prefs::Save();
}
