// The ads and services hub, one for the whole run. The board reads its online flag and reports
// the play screen to analytics; the hub's ads and analytics come with the services subsystem.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AdmobManager : public Component {
public:
    static Ref<AdmobManager> instance;

    bool havingWifiStatus = false;
    int screenHits = 0;

    void AnalyticHitScreen() { ++screenHits; }

    void Awake() override;
    void OnDestroy() override;
};
