// Plays a timeline on the objects bound to its tracks, in game seconds.
#pragma once

#include "platform/anim/AnimationDriver.h"
#include "platform/anim/TimelineAsset.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <functional>
#include <memory>
#include <vector>

enum class PlayState { Paused, Playing };

enum class DirectorWrapMode {
    Hold,  // stays on the last frame, still playing
    Loop,
    None,  // stops at the end and reports it
};

class PlayableDirector : public Component, public Animated {
public:
    std::shared_ptr<TimelineAsset> playableAsset;
    bool playOnAwake = false;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::None;

    // The object a track drives (activation and animation tracks).
    void SetGenericBinding(int trackIndex, GameObject* target);
    GameObject* GetGenericBinding(int trackIndex) const;

    void Play();
    void Pause();
    void Resume();
    // Back to the start and stopped; reports `stopped` when it was playing.
    void Stop();
    // Writes the tracks at the current time without moving it.
    void Evaluate();

    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    float duration() const { return playableAsset ? playableAsset->duration() : 0; }
    PlayState state() const { return state_; }

    std::function<void(PlayableDirector&)> stopped;

    // Moves the play head, firing the signals it passes.
    void Advance(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Animate(float deltaTime) override { Advance(deltaTime); }

private:
    void Apply(float t);
    void FireSignals(float from, float to);

    std::vector<Ref<GameObject>> bindings_;
    PlayState state_ = PlayState::Paused;
    bool started_ = false;  // played since the last stop
    float time_ = 0;
};
