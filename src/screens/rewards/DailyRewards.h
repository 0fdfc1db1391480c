// The daily reward calendar's state: the last claimed day and time (in the preference store), the
// day that can be claimed now, the claim with its reminder, and the map's daily-reward dot. Days are
// measured on the hub's trusted server time: a day is claimable once at least 24 h have passed
// since the last claim, never on a claim time that lies in the future.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/sys/DateTime.h"

class DailyRewards : public Component {
public:
    static Ref<DailyRewards> instance;
    using OnClaimPrize = Event<int>;
    using OnPrizeAlreadyClaimed = Event<int>;

    static constexpr const char* LAST_REWARD_TIME = "LastRewardTime";
    static constexpr const char* LAST_REWARD = "LastReward";
    static constexpr const char* ID_NOTIF_DAILY = "ID_NOTIF_DAILY";

    Ref<GameObject> pObjNotifDaily;
    DateTime _now;
    DateTime lastRewardTime;
    int availableReward = -1;
    int lastReward = 0;
    OnClaimPrize onClaimPrize;
    OnPrizeAlreadyClaimed onPrizeAlreadyClaimed;

    struct Availability {
        int day = -1;            // the claimable day (1-based), or -1
        int lastReward = 0;      // the last claimed day within the cycle
        DateTime lastRewardTime;  // the stored claim time, or now when there is none
    };
    // The one availability rule, shared with the map's automatic opening. `timeKnown` is false while
    // the hub has no server time: then no day is available.
    static Availability Check(const std::string& storedTime, int storedDay, int days, DateTime now, bool timeKnown);
    // The calendar's length (the authored prize table's).
    static int Days();

    void WifiEnable_CheckRewards();
    void WifiDisable_Check();
    void ClaimPrize(int day);
    void Reset();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ScheduleReminder();
    EventToken onlineToken_ = 0, offlineToken_ = 0;
};
