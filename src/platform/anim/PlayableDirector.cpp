/*
 * Moves a play head along a timeline and, at each step, fires the signals it passed before writing
 * the bound objects. Signal ranges leave out their start and include their end, so consecutive
 * steps neither miss nor repeat a signal. Pausing keeps the time and the started flag, while Stop
 * clears both, which is why Resume works only after a pause. Advance is driven through
 * AnimationDriver between OnEnable and OnDisable.
 */
#include "platform/anim/PlayableDirector.h"


#include <cmath>

void PlayableDirector::SetGenericBinding(int trackIndex, GameObject* target) {
    if (trackIndex < 0) return;
    // Tracks skipped by the growth get empty bindings, which Apply passes over.
    if (trackIndex >= static_cast<int>(bindings_.size())) bindings_.resize(trackIndex + 1);
    bindings_[trackIndex] = target;
}

GameObject* PlayableDirector::GetGenericBinding(int trackIndex) const {
    if (trackIndex < 0 || trackIndex >= static_cast<int>(bindings_.size())) return nullptr;
    return bindings_[trackIndex].get();
}

void PlayableDirector::Awake() {
    if (playOnAwake) Play();
}

void PlayableDirector::Play() {
    if (!playableAsset) return;
    if (state_ == PlayState::Playing) return;
    state_ = PlayState::Playing;
    started_ = true;
    Apply(time_);
    // The range leaves out its start, so it has to begin below 0 to include a signal at 0.
    if (time_ == 0) FireSignals(-1, 0);
}

void PlayableDirector::Pause() { state_ = PlayState::Paused; }

void PlayableDirector::Resume() {
    if (started_) state_ = PlayState::Playing;
}

void PlayableDirector::Stop() {
    bool was = started_;
    state_ = PlayState::Paused;
    started_ = false;
    time_ = 0;
    // Called last, when state and time are already reset, so the listener may call Play again.
    if (was && stopped) stopped(*this);
}

void PlayableDirector::Evaluate() { Apply(time_); }

void PlayableDirector::OnDisable() {
    AnimationDriver::Unregister(this);
    if (started_) Stop();
}

void PlayableDirector::OnEnable() { AnimationDriver::Register(this); }

void PlayableDirector::Advance(float deltaTime) {
    if (state_ != PlayState::Playing || !playableAsset || !enabled()) return;
    float d = duration();
    float before = time_;
    time_ += deltaTime;
    if (time_ < d) {
        FireSignals(before, time_);
        Apply(time_);
        return;
    }
    FireSignals(before, d);
    switch (extrapolationMode) {
        case DirectorWrapMode::Hold:
            // The state stays Playing, but the next step covers the range from d to d, which is
            // empty, so signals at the end do not repeat.
            time_ = d;
            Apply(d);
            break;
        case DirectorWrapMode::Loop:
            // With a length of 2, a step from 1.9 to 2.2 fires the signals up to 2, wraps to about
            // 0.2, then fires those from 0 to there.
            time_ = d > 0 ? std::fmod(time_, d) : 0;
            FireSignals(-1, time_);
            Apply(time_);
            break;
        case DirectorWrapMode::None:
            // The last frame is written before Stop, which resets the time without writing the
            // objects.
            Apply(d);
            Stop();
            break;
    }
}

// Signals in (from, to]; a signal at 0 fires when play starts.
void PlayableDirector::FireSignals(float from, float to) {
    if (!playableAsset) return;
    // Copy: an action may stop the director or swap its asset.
    std::shared_ptr<TimelineAsset> asset = playableAsset;
    for (const TimelineTrack& track : asset->tracks) {
        if (track.kind != TimelineTrack::Kind::Signal) continue;
        for (const TimelineSignal& s : track.signals)
            if (s.time > from && s.time <= to && s.action) s.action();
    }
}

void PlayableDirector::Apply(float t) {
    if (!playableAsset) return;
    std::shared_ptr<TimelineAsset> asset = playableAsset;
    for (int i = 0; i < static_cast<int>(asset->tracks.size()); ++i) {
        const TimelineTrack& track = asset->tracks[i];
        GameObject* target = GetGenericBinding(i);
        if (!target) continue;
        if (track.kind == TimelineTrack::Kind::Activation) {
            // Holding the last frame keeps a clip that runs to the very end switched on.
            bool holdEnd = extrapolationMode == DirectorWrapMode::Hold && t >= asset->duration();
            bool on = false;
            for (const TimelineClip& c : track.clips)
                if (t >= c.start && (t < c.end() || (holdEnd && c.end() >= asset->duration()))) on = true;
            // Touches the object only on a change, so steps within one clip do not activate it
            // again.
            if (target->activeSelf() != on) target->SetActive(on);
        } else if (track.kind == TimelineTrack::Kind::Animation) {
            // The last clip that has begun holds its pose after it ends.
            const TimelineClip* active = nullptr;
            // The last match in list order wins, whatever its start, so clips must be listed by
            // start time for the newest to show.
            for (const TimelineClip& c : track.clips)
                if (t >= c.start && c.animation) active = &c;
            if (active) active->animation->SampleAnimation(*target, active->animation->WrapTime(t - active->start, WrapMode::ClampForever));
        }
    }
}
