// The level-start target popup's content: the level's four targets, whose icons fly up to the
// matching slots of the top bar while the popup is open.
#pragma once

#include "platform/core/Ref.h"
#include "screens/UITarget.h"

class Transform;

class UITargetPopup : public TargetSlotView {
public:
    // Authored with the popup, unused by its code.
    Ref<GameObject> objTarget1, objTarget2, objTarget3, objTarget4;
    Ref<Transform> transTarGet1Top, transTarGet2Top, transTarGet3Top, transTarGet4Top;

    // The top bar's slot n, where the popup's icon n flies.
    static std::string TopSlotPath(int slot);

    Routine FlyTargetToTopBar(Ref<GameObject> icon, Ref<GameObject> topSlot);

    void Start() override;

    static constexpr float kFlightDelay = 0.5f;
    static constexpr float kFlightTime = 0.6f;
};
