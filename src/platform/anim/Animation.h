// The legacy keyframe-animation component: clips by name, a default clip played when the
// component starts, one clip playing at a time. Disabling the component freezes it where it is.
#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationDriver.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <vector>

class Animation : public Component, public Animated {
public:
    // The default clip; Play() without a name plays it. Added under its own name when set.
    std::shared_ptr<AnimationClip> clip;
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;  // used by clips whose own mode is Default
    float speed = 1;

    void AddClip(std::shared_ptr<AnimationClip> newClip, const std::string& clipName);
    void RemoveClip(const std::string& clipName);
    std::shared_ptr<AnimationClip> GetClip(const std::string& clipName) const;
    int GetClipCount() const { return static_cast<int>(clips_.size()); }

    // False (one log line) when there is no clip of that name.
    bool Play();
    bool Play(const std::string& clipName);
    void Stop();
    void Stop(const std::string& clipName);
    bool isPlaying() const { return !playing_.empty(); }
    bool IsPlaying(const std::string& clipName) const { return !playing_.empty() && playing_ == clipName; }
    const std::string& playingClip() const { return playing_; }
    // Seconds into the playing clip.
    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }

    // Writes the playing clip at the current time and moves it on by deltaTime.
    void Advance(float deltaTime);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Animate(float deltaTime) override { Advance(deltaTime); }

private:
    struct Entry {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
    };
    const Entry* Find(const std::string& clipName) const;
    WrapMode ModeOf(const AnimationClip& c) const;

    std::vector<Entry> clips_;
    std::string playing_;
    float time_ = 0;
};
