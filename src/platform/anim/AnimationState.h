// Tracks of named skeletal animations: set one now, queue more behind it, loop or hold the last
// frame, and hear when one completes. Advanced by its owner with game seconds.
#pragma once

#include "platform/anim/SkeletonData.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TrackEntry {
public:
    int trackIndex = 0;
    std::string animationName;
    float duration = 0;  // one pass of the animation
    bool loop = false;
    float delay = 0;      // for a queued entry: seconds after the previous one started
    float trackTime = 0;  // seconds since this entry started
    float timeScale = 1;

    // Fires at the end of every pass (each loop, or once for a non-looping animation).
    std::function<void(TrackEntry&)> Complete;
    // Fires when the entry is replaced or the track cleared.
    std::function<void(TrackEntry&)> End;

    int completedLoops() const { return completedLoops_; }
    // A non-looping entry that has reached its end (it holds its last frame).
    bool IsComplete() const { return trackTime >= duration; }
    // Time within the current pass.
    float AnimationTime() const;

private:
    friend class AnimationState;
    int completedLoops_ = 0;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr) : data_(std::move(data)) {}
    // A copy (an object copied from a template) shares the data but starts with empty tracks.
    AnimationState(const AnimationState& o) : timeScale(o.timeScale), Complete(o.Complete), data_(o.data_) {}
    AnimationState& operator=(const AnimationState& o) {
        if (this != &o) {
            timeScale = o.timeScale;
            Complete = o.Complete;
            data_ = o.data_;
            tracks_.clear();
        }
        return *this;
    }

    void SetData(std::shared_ptr<const SkeletonData> data) { data_ = std::move(data); }
    const SkeletonData* data() const { return data_.get(); }

    // Replaces what plays on the track at once and drops its queue. Nothing (and one log line)
    // for a name the skeleton does not have.
    std::shared_ptr<TrackEntry> SetAnimation(int trackIndex, const std::string& name, bool loop);
    // Queues after the last entry of the track. delay <= 0 means "when the previous pass ends,
    // plus delay"; on an empty track the entry starts after delay seconds.
    std::shared_ptr<TrackEntry> AddAnimation(int trackIndex, const std::string& name, bool loop, float delay);

    std::shared_ptr<TrackEntry> GetCurrent(int trackIndex) const;
    void ClearTrack(int trackIndex);
    void ClearTracks();

    void Update(float deltaTime);

    float timeScale = 1;
    // Fires for every entry of every track, after the entry's own callback.
    std::function<void(TrackEntry&)> Complete;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
        float emptyTime = 0;  // seconds the track has been empty with something queued
    };
    Track& TrackAt(int index);
    std::shared_ptr<TrackEntry> MakeEntry(int trackIndex, const std::string& name, bool loop);
    void AdvanceEntry(TrackEntry& entry, float dt);
    void EndEntry(const std::shared_ptr<TrackEntry>& entry);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
};
