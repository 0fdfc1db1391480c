// The level's four target slots: an icon by target kind, the remaining count and a tick once the
// slot is done. The top bar's slots count down as the board's flying icons land; the level-start
// popup shows the same four slots. Both read the level's targets from the level loader when they
// start and afterwards show only what they are told; a missing widget is simply left out.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "board/BoardEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class Image;
class ParticleSystem;
struct Sprite;
class Text;

// The icon of a target kind: the registry path of the piece template whose sprite it shows (empty
// when the colour names no piece and the icon keeps its sprite), and the scale the slot sets.
struct TargetIcon {
    bool shown = false;  // NONE, SCORE and unknown kinds show no slot
    std::string path;
    bool setsScale = false;
    Vec3 scale = Vec3::one();
};
TargetIcon TargetIconFor(TARGET_TYPE kind, int colour);
// The sprite of the template at a registry path, or nothing when the path loads no sprite.
std::shared_ptr<Sprite> TemplateSprite(const std::string& path);

// What the slot display and the target popup share: per slot n = 1..4 the icon, its count and its
// tick, in that order, and the slot's particle system.
class TargetSlotView : public Component {
public:
    Ref<Image> target1;
    Ref<Text> target1Amount;
    Ref<Image> target1Tick;
    Ref<Image> target2;
    Ref<Text> target2Amount;
    Ref<Image> target2Tick;
    Ref<Image> target3;
    Ref<Text> target3Amount;
    Ref<Image> target3Tick;
    Ref<Image> target4;
    Ref<Text> target4Amount;
    Ref<Image> target4Tick;
    Ref<ParticleSystem> GetItem1, GetItem2, GetItem3, GetItem4;

    // Slot 1..4 views of the fields above (nullptr outside 1..4 or for a missing widget).
    Image* Icon(int slot) const;
    Text* Amount(int slot) const;
    Image* Tick(int slot) const;
    ParticleSystem* Particles(int slot) const;

    // Counts one slot down by its shown number: the count text read back, minus one; the tick
    // replaces the count once it reaches 0. Slots outside 1..4 are ignored.
    virtual void UpdateTargetAmount(int target);

protected:
    // Sets slot n up from the level's target n; a shown kind gets its icon, scale, count and a
    // hidden tick, a hidden kind deactivates the icon's parent. Returns whether it is shown.
    bool SetUpSlot(int slot, TARGET_TYPE kind, int amount, int colour);
    void PlayParticles(int slot) const;
};

class UITarget : public TargetSlotView {
public:
    std::array<int, 5> landed{};  // landings per slot 1..4, read by the board's tests

    void UpdateTargetAmount(int target) override;

    Routine WaitForTargetFlyToTopBar(int slot);

    void Start() override;

    // The icons come in when the target popup's copies have flown over them.
    static constexpr float kIconDelay = 4.0f;
};
