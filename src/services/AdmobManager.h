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
    int bannerShows = 0, bannerHides = 0;

    void AnalyticHitScreen() { ++screenHits; }
    void ShowBanner(bool show) { ++(show ? bannerShows : bannerHides); }

    void Awake() override;
    void OnDestroy() override;
};
