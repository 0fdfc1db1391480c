/*
 * Runs animation entries on numbered tracks, each with one current entry and a queue behind it.
 * SetAnimation replaces the current entry and drops the queue, AddAnimation appends to it, and
 * Update advances the current entry and switches to the next when its delay is reached. Only time
 * is kept here, and finished passes are reported through callbacks. Those callbacks may call back
 * into this object, so a track is brought up to date before End runs and is checked again after
 * Complete during a switch.
 */
#include "platform/anim/AnimationState.h"

#include "platform/sys/Log.h"

#include <cmath>

// trackTime keeps growing, and this maps it into the animation. With duration 2 and trackTime 5, a
// looping entry gives 1 and a one-shot gives 2.
float TrackEntry::AnimationTime() const {
    if (duration <= 0) return 0;
    if (loop) return std::fmod(trackTime, duration);
    return trackTime < duration ? trackTime : duration;
}

AnimationState::Track& AnimationState::TrackAt(int index) {
    // Lower tracks are created along the way: index 2 on an empty state makes tracks 0, 1 and 2.
    // The index must not be negative, which MakeEntry has already checked for both callers.
    if (index >= static_cast<int>(tracks_.size())) tracks_.resize(index + 1);
    return tracks_[index];
}

std::shared_ptr<TrackEntry> AnimationState::MakeEntry(int trackIndex, const std::string& name, bool loop) {
    if (trackIndex < 0) return nullptr;
    // A negative duration marks an unknown name, and without data every name is unknown. Zero is a
    // valid length.
    float duration = data_ ? data_->Duration(name) : -1.0f;
    if (duration < 0) {
        Log::Warning("Skeleton has no animation named " + name);
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->trackIndex = trackIndex;
    e->animationName = name;
    e->duration = duration;
    e->loop = loop;
    return e;
}

void AnimationState::EndEntry(const std::shared_ptr<TrackEntry>& entry) {
    if (entry && entry->End) entry->End(*entry);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int trackIndex, const std::string& name, bool loop) {
    auto e = MakeEntry(trackIndex, name, loop);
    if (!e) return nullptr;
    Track& t = TrackAt(trackIndex);
    auto old = t.current;
    // Queued entries go without an End call; only the entry that was current gets one.
    t.queue.clear();
    t.current = e;
    t.emptyTime = 0;
    // End comes last, so a callback that changes this track acts on the new state. The returned
    // entry may then no longer be the current one.
    EndEntry(old);
    return e;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int trackIndex, const std::string& name, bool loop,
                                                         float delay) {
    auto e = MakeEntry(trackIndex, name, loop);
    if (!e) return nullptr;
    Track& t = TrackAt(trackIndex);
    const TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
    // With nothing to follow, a positive delay is counted from the track's idle time, and any
    // other delay starts the entry at once.
    if (!last) {
        e->delay = delay > 0 ? delay : 0;
        if (e->delay == 0) {
            t.current = e;
            t.emptyTime = 0;
        } else {
            t.queue.push_back(e);
        }
        return e;
    }
    // Zero or less is measured from the end of the previous entry: duration 1.5 with delay -0.3
    // gives 1.2. For a looping entry this means the end of its first pass.
    if (delay <= 0) delay = std::max(0.0f, last->duration + delay);
    e->delay = delay;
    t.queue.push_back(e);
    return e;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || trackIndex >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[trackIndex].current;
}

void AnimationState::ClearTrack(int trackIndex) {
    if (trackIndex < 0 || trackIndex >= static_cast<int>(tracks_.size())) return;
    Track& t = tracks_[trackIndex];
    // This copy keeps the entry alive after the reset, so that End can still receive it.
    auto old = t.current;
    t.current.reset();
    t.queue.clear();
    t.emptyTime = 0;
    EndEntry(old);
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

// Moves one entry forward and reports every pass it finishes within dt.
void AnimationState::AdvanceEntry(TrackEntry& entry, float dt) {
    float before = entry.trackTime;
    entry.trackTime += dt;
    if (entry.duration <= 0) {
        // A zero-length animation completes once when it starts.
        if (entry.completedLoops_ == 0) {
            entry.completedLoops_ = 1;
            if (entry.Complete) entry.Complete(entry);
            if (Complete) Complete(entry);
        }
        return;
    }
    // Whole durations before and after the step are compared. With duration 0.5, going from 0.4 to
    // 1.1 gives 0 and 2, so a looping entry completes twice and a one-shot once.
    int passesBefore = static_cast<int>(std::floor(before / entry.duration));
    int passesNow = static_cast<int>(std::floor(entry.trackTime / entry.duration));
    if (!entry.loop) passesNow = std::min(passesNow, 1);
    for (int p = passesBefore; p < passesNow; ++p) {
        // The count is kept on the entry, so a one-shot does not complete again even if its
        // trackTime is set back.
        if (!entry.loop && entry.completedLoops_ >= 1) break;
        ++entry.completedLoops_;
        if (entry.Complete) entry.Complete(entry);
        if (Complete) Complete(entry);
    }
}

void AnimationState::Update(float deltaTime) {
    float dt = deltaTime * timeScale;
    // Negative time becomes a zero step, which still runs and lets a zero-length entry complete.
    if (dt < 0) dt = 0;
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        float remaining = dt;
        // A frame can run past several short queued entries; hand the leftover time on.
        for (int guard = 0; guard < 64; ++guard) {
            // Fetched again on each turn, because a callback in the turn before may have added
            // tracks.
            Track& t = tracks_[i];
            if (!t.current) {
                if (t.queue.empty()) break;
                auto& next = t.queue.front();
                if (t.emptyTime + remaining < next->delay) {
                    t.emptyTime += remaining;
                    break;
                }
                // Only the missing part of the delay is used up: with delay 0.5, emptyTime 0.4 and
                // 0.3 remaining, the entry starts with 0.2 left to play.
                remaining -= (next->delay - t.emptyTime);
                t.current = next;
                t.queue.pop_front();
                t.emptyTime = 0;
                continue;
            }
            // A shared copy, so the entry outlives a Complete callback that replaces it on the
            // track.
            auto cur = t.current;
            float step = remaining * cur->timeScale;
            if (!t.queue.empty()) {
                auto next = t.queue.front();
                // A queued entry's delay counts from the start of the current one, in that entry's
                // own trackTime.
                float untilNext = next->delay - cur->trackTime;
                if (step >= untilNext) {
                    // If the delay has already passed, the switch happens at once and the current
                    // entry is not wound back.
                    float used = std::max(0.0f, untilNext);
                    AdvanceEntry(*cur, used);
                    // A callback may have replaced the track's entries.
                    if (tracks_[i].current != cur || tracks_[i].queue.empty() || tracks_[i].queue.front() != next)
                        break;
                    // step is in the entry's scaled time, so the rest is converted back. With
                    // timeScale 2 and 0.5 remaining, step is 1; after 0.4 is used, 0.6 / 2 = 0.3
                    // goes to the next entry.
                    remaining = cur->timeScale > 0 ? (step - used) / cur->timeScale : 0;
                    tracks_[i].queue.pop_front();
                    tracks_[i].current = next;
                    EndEntry(cur);
                    continue;
                }
            }
            // A finished one-shot with nothing queued stays current, and AnimationTime holds it at
            // its last frame.
            AdvanceEntry(*cur, step);
            break;
        }
    }
}
