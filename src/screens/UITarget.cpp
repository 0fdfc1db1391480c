/*
 * Turns a level's targets into slot displays and counts them down. TargetIconFor maps a target
 * kind to a template path and scale, TemplateSprite takes the sprite from that template, and
 * SetUpSlot applies both to one slot's widgets. After that the count label itself holds the
 * remaining amount: UpdateTargetAmount reads it back, lowers it and swaps in the tick. UITarget
 * adds the landing tally and the delayed appearance of the icons.
 */
#include "screens/UITarget.h"

#include <charconv>

#include "board/LevelLoader.h"
#include "data/Configure.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// A colour outside 1..6 gives an empty path, which TemplateSprite turns into no sprite, so the
// slot keeps the one it has.
std::string CookiePath(int colour) {
    switch (colour) {
    case 1: return Configure::Cookie1();
    case 2: return Configure::Cookie2();
    case 3: return Configure::Cookie3();
    case 4: return Configure::Cookie4();
    case 5: return Configure::Cookie5();
    case 6: return Configure::Cookie6();
    default: return {};
    }
}

std::string CollectiblePath(int number) {
    using Path = std::string (*)();
    // Holds functions, not strings, so a path is built only when it is asked for. Numbers start at
    // 1 and the table at 0: number 20 reads paths[19].
    static const Path paths[20] = {
        Configure::Collectible1,  Configure::Collectible2,  Configure::Collectible3,  Configure::Collectible4,
        Configure::Collectible5,  Configure::Collectible6,  Configure::Collectible7,  Configure::Collectible8,
        Configure::Collectible9,  Configure::Collectible10, Configure::Collectible11, Configure::Collectible12,
        Configure::Collectible13, Configure::Collectible14, Configure::Collectible15, Configure::Collectible16,
        Configure::Collectible17, Configure::Collectible18, Configure::Collectible19, Configure::Collectible20};
    // The range test comes before the table access; 0, negative numbers and 21 upwards give an
    // empty path instead of reading outside the table.
    return number >= 1 && number <= 20 ? paths[number - 1]() : std::string();
}

// The count text as a whole number; text that holds none counts as 0.
int ReadCount(const std::string& text) {
    // from_chars leaves the value untouched when it finds no number or one too large for an int,
    // so the 0 set here is the fallback. It also stops at the first character that is not a digit:
    // "12a" reads as 12.
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Switches the component's whole GameObject, not just the component, and ignores a missing widget.
void SetActive(Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

}  // namespace

// Entries that give only a path leave setsScale false, so those icons keep the scale they were
// authored with. The others set the scale outright, which matters when the icon was authored at
// another size.
TargetIcon TargetIconFor(TARGET_TYPE kind, int colour) {
    const Vec3 full{1, 1, 0};
    switch (kind) {
    case TARGET_TYPE::COOKIE: return {true, CookiePath(colour), true, full};
    case TARGET_TYPE::MARSHMALLOW: return {true, Configure::Marshmallow(), true, full};
    case TARGET_TYPE::WAFFLE: return {true, Configure::Waffle1(), true, Vec3{0.85f, 0.85f, 0}};
    case TARGET_TYPE::COLLECTIBLE: return {true, CollectiblePath(colour), true, full};
    case TARGET_TYPE::COLUMN_ROW_BREAKER: return {true, Configure::ColumnRowBreaker()};
    case TARGET_TYPE::BOMB_BREAKER: return {true, Configure::GenericBombBreaker()};
    case TARGET_TYPE::X_BREAKER: return {true, Configure::GenericXBreaker()};
    case TARGET_TYPE::CAGE: return {true, Configure::Cage1(), true, full};
    case TARGET_TYPE::RAINBOW: return {true, Configure::CookieRainbow()};
    case TARGET_TYPE::GINGERBREAD: return {true, Configure::GingerbreadGeneric()};
    case TARGET_TYPE::CHOCOLATE: return {true, Configure::Chocolate1()};
    case TARGET_TYPE::ROCK_CANDY: return {true, Configure::RockCandyGeneric()};
    default: return {};  // NONE, SCORE and anything above the last kind
    }
}

// Reads the sprite straight from the loaded template without making a copy of it in the scene. The
// registration test comes first, so an unknown path never reaches Load.
std::shared_ptr<Sprite> TemplateSprite(const std::string& path) {
    if (path.empty() || !Templates::IsRegistered(path)) return nullptr;
    GameObject* original = Templates::Load(path);
    auto* renderer = original ? original->GetComponent<SpriteRenderer>() : nullptr;
    return renderer ? renderer->sprite : nullptr;
}

// The four lookups below share one rule: slots run from 1 to 4 and anything else gives nullptr, so
// callers test the pointer instead of the number.
Image* TargetSlotView::Icon(int slot) const {
    switch (slot) {
    case 1: return target1.get();
    case 2: return target2.get();
    case 3: return target3.get();
    case 4: return target4.get();
    default: return nullptr;
    }
}

Text* TargetSlotView::Amount(int slot) const {
    switch (slot) {
    case 1: return target1Amount.get();
    case 2: return target2Amount.get();
    case 3: return target3Amount.get();
    case 4: return target4Amount.get();
    default: return nullptr;
    }
}

Image* TargetSlotView::Tick(int slot) const {
    switch (slot) {
    case 1: return target1Tick.get();
    case 2: return target2Tick.get();
    case 3: return target3Tick.get();
    case 4: return target4Tick.get();
    default: return nullptr;
    }
}

ParticleSystem* TargetSlotView::Particles(int slot) const {
    switch (slot) {
    case 1: return GetItem1.get();
    case 2: return GetItem2.get();
    case 3: return GetItem3.get();
    case 4: return GetItem4.get();
    default: return nullptr;
    }
}

// Play(true) also starts the particle systems below this one.
void TargetSlotView::PlayParticles(int slot) const {
    if (ParticleSystem* ps = Particles(slot)) ps->Play(true);
}

bool TargetSlotView::SetUpSlot(int slot, TARGET_TYPE kind, int amount, int colour) {
    TargetIcon look = TargetIconFor(kind, colour);
    Image* icon = Icon(slot);
    if (!look.shown) {
        // A kind without a slot switches off the icon's parent, not the icon alone. Nothing in
        // this method switches that parent on again.
        if (GameObject* holder = icon ? icon->gameObject()->parent() : nullptr) holder->SetActive(false);
        return false;
    }
    // The count is shown and the tick hidden, the opposite of the finished state
    // UpdateTargetAmount leaves, so a slot starts out open.
    SetActive(Amount(slot), true);
    SetActive(Tick(slot), false);
    if (icon) {
        // A colour that names no piece, or a template that loads nothing, keeps the authored sprite.
        if (auto sprite = TemplateSprite(look.path)) icon->sprite = sprite;
        if (look.setsScale) icon->transform()->localScale = look.scale;
    }
    if (Text* count = Amount(slot)) count->text = std::to_string(amount);
    return true;
}

void TargetSlotView::UpdateTargetAmount(int target) {
    if (target < 1 || target > 4) return;
    // The particles play before the count is looked up, so a slot without a count label still
    // reacts to a landing.
    PlayParticles(target);
    Text* count = Amount(target);
    if (!count) return;
    // The label is the only store of the remaining amount, so other text written into it changes
    // the count. "3" becomes "2"; "1" becomes "0" and brings the tick.
    int left = ReadCount(count->text) - 1;
    count->text = std::to_string(left);
    if (left <= 0) {
        SetActive(count, false);
        SetActive(Tick(target), true);
    }
}

void UITarget::UpdateTargetAmount(int target) {
    // Index 0 stays unused so that slots can index the array directly. The landing is tallied here
    // whether or not the slot has any widgets.
    if (target >= 1 && target <= 4) ++landed[target];
    TargetSlotView::UpdateTargetAmount(target);
}

Routine UITarget::WaitForTargetFlyToTopBar(int slot) {
    co_await WaitForSeconds{kIconDelay};
    PlayParticles(slot);
    SetActive(Icon(slot), true);
}

void UITarget::Start() {
    const LevelLoader* level = LevelLoader::instance.get();
    for (int n = 1; n <= 4; ++n) {
        // The delayed appearance is started for all four slots, whatever the level asks for.
        // Setting the slots up needs a loader; without one they keep their authored look.
        StartCoroutine(WaitForTargetFlyToTopBar(n));
        if (level) SetUpSlot(n, level->TargetType(n), level->TargetAmount(n), level->TargetColor(n));
    }
}
