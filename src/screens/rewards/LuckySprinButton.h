// The lucky wheel's button on the map, with a dot lit while a free spin is ready.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/sys/DateTime.h"

class LuckySprinButton : public Component {
public:
    static constexpr const char* kFirstCheckKey = "FIRST_CHECK_LUCKY";
    static constexpr int _timerMaxHours = 24;

    Ref<GameObject> pObjNotif;
    DateTime _now;
    DateTime _nextFreeTurnTime;
    int _timerRemainingHours = 0, _timerRemainingMinutes = 0, _timerRemainingSeconds = 0;

    // Whether a free spin is ready at `now` for the stored last free spin ("" : none yet).
    static bool FreeSpinReady(const std::string& storedTicks, DateTime now);

    void OnEnableWifiNotification();
    void OnDisableWifiNotification();
    void ResetLucy();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine IECheck();
    EventToken onlineToken_ = 0, offlineToken_ = 0;
};
