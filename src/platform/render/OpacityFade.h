// A renderer's opacity multiplier with a timed cross-fade toward a target, advanced by game time.
#pragma once

struct OpacityFade {
    float value = 1;

    // Fades from the current value to `target` over `duration` seconds (0 = at once).
    void CrossFade(float target, float duration) {
        from_ = value;
        to_ = target;
        duration_ = duration;
        elapsed_ = 0;
        if (duration <= 0) {
            value = target;
            duration_ = 0;
        }
    }
    void Set(float v) {
        value = v;
        duration_ = 0;
    }
    bool fading() const { return duration_ > 0; }
    void Advance(float dt) {
        if (duration_ <= 0) return;
        elapsed_ += dt;
        float t = elapsed_ / duration_;
        if (t >= 1) {
            value = to_;
            duration_ = 0;
        } else {
            value = from_ + (to_ - from_) * t;
        }
    }

private:
    float from_ = 1, to_ = 1, duration_ = 0, elapsed_ = 0;
};
