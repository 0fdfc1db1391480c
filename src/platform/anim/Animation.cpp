/*
 * Plays one named clip at a time on its game object. Play chooses the clip, resets the clock and
 * writes the first frame; after that the driver, where the component is registered while enabled,
 * reaches Advance to move the clock and sample again. The play state is the name in playing_, and
 * an empty string means stopped. The name is looked up again on each step, so removed or replaced
 * clips take effect at once.
 */
#include "platform/anim/Animation.h"

#include "platform/sys/Log.h"

#include <algorithm>

void Animation::AddClip(std::shared_ptr<AnimationClip> newClip, const std::string& clipName) {
    if (!newClip) return;
    // Names stay unique. If the replaced clip is playing, the new one carries on from the same
    // time_.
    for (Entry& e : clips_) {
        if (e.name == clipName) {
            e.clip = std::move(newClip);
            return;
        }
    }
    clips_.push_back(Entry{clipName, std::move(newClip)});
}

void Animation::RemoveClip(const std::string& clipName) {
    std::erase_if(clips_, [&](const Entry& e) { return e.name == clipName; });
    if (playing_ == clipName) playing_.clear();
}

const Animation::Entry* Animation::Find(const std::string& clipName) const {
    for (const Entry& e : clips_)
        if (e.name == clipName) return &e;
    return nullptr;
}

std::shared_ptr<AnimationClip> Animation::GetClip(const std::string& clipName) const {
    if (const Entry* e = Find(clipName)) return e->clip;
    return nullptr;
}

// The clip's own mode wins, then the component's, then Once, so the result is never Default and
// Advance can compare it directly.
WrapMode Animation::ModeOf(const AnimationClip& c) const {
    if (c.wrapMode != WrapMode::Default) return c.wrapMode;
    return wrapMode == WrapMode::Default ? WrapMode::Once : wrapMode;
}

bool Animation::Play() {
    if (!clip) {
        Log::Warning("Animation on " + name() + " has no default clip");
        return false;
    }
    // An entry already stored under this name is kept and played, even if it holds a different
    // clip object.
    if (!Find(clip->name)) AddClip(clip, clip->name);
    return Play(clip->name);
}

bool Animation::Play(const std::string& clipName) {
    const Entry* e = Find(clipName);
    if (!e && clip && clip->name == clipName) {
        AddClip(clip, clipName);
        e = Find(clipName);
    }
    if (!e) {
        Log::Warning("Animation on " + name() + " has no clip named " + clipName);
        return false;
    }
    playing_ = clipName;
    time_ = 0;
    // The first frame shows at once, not a frame late.
    if (gameObject()) e->clip->SampleAnimation(*gameObject(), e->clip->WrapTime(0, ModeOf(*e->clip)));
    return true;
}

// Stopping leaves time_ and the current pose alone; it is Play that sets the clock back to 0.
void Animation::Stop() { playing_.clear(); }

void Animation::Stop(const std::string& clipName) {
    if (playing_ == clipName) playing_.clear();
}

void Animation::Start() {
    // A clip that other code started before Start ran is not replaced by the default one.
    if (playAutomatically && clip && !isPlaying()) Play();
}

void Animation::OnEnable() { AnimationDriver::Register(this); }
void Animation::OnDisable() { AnimationDriver::Unregister(this); }

void Animation::Advance(float deltaTime) {
    if (playing_.empty() || !enabled()) return;
    const Entry* e = Find(playing_);
    if (!e) {
        playing_.clear();
        return;
    }
    // Hold the clip: a curve may disable this component or destroy the object while sampling.
    std::shared_ptr<AnimationClip> c = e->clip;
    // A setter may start another clip during sampling. Comparing with this copy keeps the end
    // check below from stopping the newcomer.
    std::string playingName = playing_;
    WrapMode mode = ModeOf(*c);
    // The clock moves before sampling. With length 1.0, time_ 0.9 and a step of 0.2, a Once clip
    // is sampled at 1.1 clamped to 1.0, so its last key is written before it stops.
    time_ += deltaTime * speed;
    c->SampleAnimation(*gameObject(), c->WrapTime(time_, mode));
    if (mode == WrapMode::Once && time_ >= c->length() && playing_ == playingName) playing_.clear();
}
