/*
 * Switches off the parent object, and this one with it; without a parent nothing happens.
 */
#include "screens/rewards/CircleRewardControl.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void CircleRewardControl::DisableGroupReward() {
    if (Transform* parent = transform()->parent()) parent->gameObject()->SetActive(false);
}
