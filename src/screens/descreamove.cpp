#include "screens/descreamove.h"

#include "platform/core/GameObject.h"
#include "platform/core/Tween.h"

namespace {
constexpr const char* kPunch = "descreamove.punch";
}

void descreamove::punch() {
    // A punch springs back to the scale it started from; one started mid-punch would start from a
    // swollen scale and leave the label there, so the running one is cut back to rest first.
    if (Tween::CountByName(gameObject(), kPunch) > 0) {
        Tween::StopByName(gameObject(), kPunch);
        transform()->localScale = restScale_;
    } else {
        restScale_ = transform()->localScale;
    }
    Tween::PunchScale(gameObject(), Vec3{1.05f, 1.05f, 0}, 1.0f, TweenOptions().WithName(kPunch));
}
