/*
 * Sets up the popup's four target icons and flies each one to the slot of the same number in the
 * top bar. Start pairs icon and slot by path, and each pair gets its own coroutine, so the flights
 * run side by side. A flight waits kFlightDelay, follows two curves for kFlightTime and then plays
 * the icon's Animation if it has one.
 */
#include "screens/UITargetPopup.h"

#include "board/LevelLoader.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

std::string UITargetPopup::TopSlotPath(int slot) { return "/CanvasUITop/Top/Target/Item" + std::to_string(slot); }

void UITargetPopup::Start() {
    const LevelLoader* level = LevelLoader::instance.get();
    for (int n = 1; n <= 4; ++n) {
        Image* icon = Icon(n);
        GameObject* topSlot = GameObject::Find(TopSlotPath(n));
        if (icon && topSlot) StartCoroutine(FlyTargetToTopBar(icon->gameObject(), topSlot));
        // SetUpSlot never switches the icon itself on, so it is done here for the kinds that are
        // shown.
        if (level && SetUpSlot(n, level->TargetType(n), level->TargetAmount(n), level->TargetColor(n)) && icon)
            icon->gameObject()->SetActive(true);
    }
}

Routine UITargetPopup::FlyTargetToTopBar(Ref<GameObject> icon, Ref<GameObject> topSlot) {
    co_await WaitForFixedUpdate{};
    co_await WaitForSeconds{kFlightDelay};
    // Both objects may have been destroyed during the wait, so they are tested again before their
    // positions are read.
    if (!icon || !topSlot) co_return;
    // Both canvases sit in front of the one camera, so the slot's world position is where the
    // icon has to be.
    Vec3 from = icon->transform()->position(), to = topSlot->transform()->position();
    // The curves run over 0..1 of the flight: start, a random knock at 0.2, then the slot. The
    // knock goes up to 2 units sideways and up to 1 unit down.
    AnimationCurve x, y;
    x.AddKey(0, from.x);
    x.AddKey(0.2f, from.x + Random::Cosmetic().Range(-2.0f, 2.0f));
    x.AddKey(1, to.x);
    y.AddKey(0, from.y);
    y.AddKey(0.2f, from.y + Random::Cosmetic().Range(-1.0f, 0.0f));
    y.AddKey(1, to.y);
    float began = Time::fixedTime();
    for (;;) {
        co_await WaitForFixedUpdate{};
        if (!icon) co_return;
        // With a flight time of 0.6 s, 0.3 s gives 0.5. The position is set before the test for 1,
        // so the step that ends the loop still moves the icon.
        float d = (Time::fixedTime() - began) / kFlightTime;
        icon->transform()->SetPosition(Vec3{x.Evaluate(d), y.Evaluate(d), 0});
        if (d >= 1) break;
    }
    if (auto* arrival = icon->GetComponent<Animation>()) arrival->Play();
}
