/*
 * Adds tracks and measures the timeline; without an explicit length of 0 or more, the length is
 * recomputed on each call, so later edits count, and an empty timeline gives 0.
 */
#include "platform/anim/TimelineAsset.h"

#include <algorithm>

TimelineTrack& TimelineAsset::AddTrack(TimelineTrack::Kind kind, const std::string& trackName) {
    TimelineTrack t;
    t.kind = kind;
    t.name = trackName;
    tracks.push_back(std::move(t));
    return tracks.back();
}

float TimelineAsset::duration() const {
    if (duration_ >= 0) return duration_;
    float d = 0;
    for (const TimelineTrack& t : tracks) {
        for (const TimelineClip& c : t.clips) d = std::max(d, c.end());
        for (const TimelineSignal& s : t.signals) d = std::max(d, s.time);
    }
    return d;
}
