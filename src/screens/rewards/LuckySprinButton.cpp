/*
 * Lights the notification dot from the saved time of the last free spin, measured against the
 * hub's server time. Awake takes that time, OnEnable subscribes to the hub's online and offline
 * events, and Start runs afterwards to set the first state. Coming online starts IECheck, which
 * works out the remaining time and sets the dot, while going offline turns it off. The spin time
 * itself is written elsewhere and is read here under the wheel's own preference key.
 */
#include "screens/rewards/LuckySprinButton.h"

#include "platform/core/GameObject.h"
#include "platform/sys/Prefs.h"
#include "screens/rewards/FortuneWheelManager.h"
#include "services/AdmobManager.h"

// Text that does not parse counts as a spin taken at now, so the full 24 h remain and the answer
// is false.
bool LuckySprinButton::FreeSpinReady(const std::string& storedTicks, DateTime now) {
    const DateTime last = FortuneWheelManager::ParseTicks(storedTicks).value_or(now);
    // The whole remaining time, days included: a spin due in exactly a day is not ready.
    return (last.AddHours(_timerMaxHours) - now).TotalSeconds() <= 0;
}

void LuckySprinButton::Awake() {
    AdmobManager* hub = AdmobManager::instance.get();
    _now = hub ? hub->GetServerDateTimeNow() : DateTime::MinValue();
}

void LuckySprinButton::Start() {
    // The first start ever lights the dot without looking at the time, and the saved flag sends
    // later starts through the check.
    if (Prefs::GetInt(kFirstCheckKey, 0) == 0) {
        if (pObjNotif) pObjNotif->SetActive(true);
        Prefs::SetInt(kFirstCheckKey, 1);
        Prefs::Save();
        return;
    }
    if (pObjNotif) pObjNotif->SetActive(false);
    OnEnableWifiNotification();
}

void LuckySprinButton::OnEnable() {
    onlineToken_ = AdmobManager::OnAction_EnableWifi.Subscribe([this] { OnEnableWifiNotification(); });
    offlineToken_ = AdmobManager::OnAction_DisableWifi.Subscribe([this] { OnDisableWifiNotification(); });
}

void LuckySprinButton::OnDisable() {
    AdmobManager::OnAction_EnableWifi.Unsubscribe(onlineToken_);
    AdmobManager::OnAction_DisableWifi.Unsubscribe(offlineToken_);
}

void LuckySprinButton::OnEnableWifiNotification() {
    if (isActiveAndEnabled()) StartCoroutine(IECheck());
}

void LuckySprinButton::OnDisableWifiNotification() {
    if (pObjNotif) pObjNotif->SetActive(false);
}

Routine LuckySprinButton::IECheck() {
    co_await WaitForSeconds{0.5f};
    // A button that woke before the hub had a time measures against the hub's time of now instead
    // of year 1, so the dot is right once the time arrives.
    AdmobManager* hub = AdmobManager::instance.get();
    if (_now.Year() <= 1 && hub && hub->ServerTime() != DateTime::MinValue()) _now = hub->GetServerDateTimeNow();
    const std::string stored = Prefs::GetString(FortuneWheelManager::kLastFreeTurnKey);
    _nextFreeTurnTime = FortuneWheelManager::ParseTicks(stored).value_or(_now).AddHours(_timerMaxHours);
    const auto remaining = static_cast<long long>((_nextFreeTurnTime - _now).TotalSeconds());
    // Whole days are dropped here, so 86400 s left gives 0, 0, 0, and 5400 s gives 1, 30, 0.
    _timerRemainingHours = static_cast<int>(remaining / 3600 % 24);
    _timerRemainingMinutes = static_cast<int>(remaining / 60 % 60);
    _timerRemainingSeconds = static_cast<int>(remaining % 60);
    if (pObjNotif) pObjNotif->SetActive(FreeSpinReady(stored, _now));
}

void LuckySprinButton::ResetLucy() {
    Prefs::DeleteKey(FortuneWheelManager::kLastFreeTurnKey);
    Prefs::Save();
}
