// A timeline: tracks of clips laid out in seconds. Activation tracks switch their object on for
// the span of each clip, animation tracks play a keyframe clip on their object, signal tracks
// call a function when the play head passes a time.
#pragma once

#include "platform/anim/AnimationClip.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TimelineClip {
    float start = 0;
    float duration = 0;
    std::shared_ptr<AnimationClip> animation;  // animation tracks only
    float end() const { return start + duration; }
};

struct TimelineSignal {
    float time = 0;
    std::function<void()> action;
};

struct TimelineTrack {
    enum class Kind { Activation, Animation, Signal };
    Kind kind = Kind::Activation;
    std::string name;
    std::vector<TimelineClip> clips;
    std::vector<TimelineSignal> signals;
};

class TimelineAsset {
public:
    std::string name;
    std::vector<TimelineTrack> tracks;

    TimelineTrack& AddTrack(TimelineTrack::Kind kind, const std::string& trackName);
    // The end of the last clip or signal, unless set explicitly.
    float duration() const;
    void SetDuration(float seconds) { duration_ = seconds; }

private:
    float duration_ = -1;
};
