/*
 * Fills the four slots from the level loader and sends their icons to the top bar. Start launches
 * one coroutine per slot that has both an icon and a top bar counterpart; each waits, then moves
 * its icon along a wobbling path on the fixed step.
 */
#include "screens/UITargetPopup.h"

#include "board/FlightPath.h"
#include "board/LevelLoader.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

std::string UITargetPopup::TopSlotPath(int slot) { return "/CanvasUITop/Top/Target/Item" + std::to_string(slot); }

void UITargetPopup::Start() {
    const LevelLoader* level = LevelLoader::instance.get();
    for (int n = 1; n <= 4; ++n) {
        Image* icon = Icon(n);
        GameObject* topSlot = GameObject::Find(TopSlotPath(n));
        if (icon && topSlot) StartCoroutine(FlyTargetToTopBar(icon->gameObject(), topSlot));
        if (level && SetUpSlot(n, level->TargetType(n), level->TargetAmount(n), level->TargetColor(n)) && icon)
            icon->gameObject()->SetActive(true);
    }
}

Routine UITargetPopup::FlyTargetToTopBar(Ref<GameObject> icon, Ref<GameObject> topSlot) {
    co_await WaitForFixedUpdate{};
    co_await WaitForSeconds{kFlightDelay};
    // Either object may be destroyed during the wait, so the refs are tested again before use.
    if (!icon || !topSlot) co_return;
    // Both canvases sit in front of the one camera, so the slot's world position is where the
    // icon has to be.
    Vec3 from = icon->transform()->position(), to = topSlot->transform()->position();
    const FlightPath path = FlightPath::Wobbling(from, to, 1);
    float began = Time::fixedTime();
    for (;;) {
        co_await WaitForFixedUpdate{};
        if (!icon) co_return;
        // Progress comes from elapsed time: 0.3 s into the 0.6 s flight gives 0.5. The position is
        // set before the end test, so the last step still places the icon at the path's end.
        float d = (Time::fixedTime() - began) / kFlightTime;
        icon->transform()->SetPosition(path.At(d));
        if (d >= 1) break;
    }
    if (auto* arrival = icon->GetComponent<Animation>()) arrival->Play();
}
