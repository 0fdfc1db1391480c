// The play scene's top bar on "CanvasUITop" (moves on the left, the four target slots in the
// middle, the level on the right, the score and star bar beneath) and the level-start target
// popup, whose icons fly up into those slots. Layout in canvas units of the 720 x 1280 screen.
#include <memory>
#include <string>

#include "content/art/ArtStyle.h"
#include "content/scenes/PlayScene_Parts.h"
#include "content/ui/UiKit.h"
#include "data/Configure.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/Popup.h"
#include "screens/UITarget.h"
#include "screens/UITargetPopup.h"
#include "screens/UITop.h"
#include "screens/descreamove.h"

namespace {

// The top bar canvas draws at order 10 and the popup canvas at 20; particles are drawn by the
// camera, so each picks an order just over the canvas it belongs to.
constexpr int kTopEffectOrder = 12;
constexpr int kPopupEffectOrder = 22;

const Color kGoldSpark = Color::FromBytes(255, 224, 90);
const Color kWhiteSpark = Color::FromBytes(255, 250, 235);

// The slot tick: a green candy disc with a white check.
std::shared_ptr<Sprite> TickSprite() {
    const char* name = "UI/slot_tick";
    Sprites::Get("UI/star");  // draws the game's art first, which happens only on an empty cache
    if (auto tick = Sprites::Find(name)) return tick;
    ArtCanvas c(64, 64);
    ArtStyle::Body(c, Field::Make(64, 64, [](float x, float y) { return Sdf::Circle(x, y, 32, 32, 27); }),
                   ArtStyle::Make(0x4CCB3A, 0xB8F58A, 0x248E18, 0x0E5206));
    Field check = Field::Make(64, 64, [](float x, float y) {
        return std::min(Sdf::Capsule(x, y, 19, 33, 28, 42, 4.5f), Sdf::Capsule(x, y, 28, 42, 46, 22, 4.5f));
    });
    c.Fill(check.Shift(0, 2), Color(0.05f, 0.3f, 0.05f, 0.5f), 1.5f);
    c.Fill(check, Color::white());
    return ArtStyle::Register(name, c);
}

// The star bar's fill drawn at the size it shows, so the fill cuts it rather than stretching its
// rounded ends.
std::shared_ptr<Sprite> BarFillSprite(int width, int height) {
    std::string name = "UI/star_bar_fill_" + std::to_string(width) + "x" + std::to_string(height);
    Sprites::Get("UI/star");
    if (auto fill = Sprites::Find(name)) return fill;
    ArtCanvas c(width, height);
    float w = static_cast<float>(width), h = static_cast<float>(height);
    Field bar = Field::Make(width, height, [w, h](float x, float y) {
        return Sdf::Box(x, y, w / 2, h / 2, w / 2 - 1.5f, h / 2 - 1.5f, h / 2 - 1.5f);
    });
    ArtStyle::BodyOptions o;
    o.shadowAlpha = 0;
    o.sparkle = false;
    o.outline = 1.5f;
    ArtStyle::Body(c, bar, ArtStyle::Make(0x5ED63A, 0xC8FF8A, 0x2A9A1A, 0x125A0A), o);
    return ArtStyle::Register(name, c);
}

// A short burst of sparks under a canvas: sizes and speeds are canvas units.
ParticleSystem* Sparks(GameObject* parent, const std::string& name, Color colour, int count, float speed, float size,
                       int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetActive(false);  // so it does not play once on being made
    go->AddComponent<RectTransform>()->sizeDelta = Vec2{0, 0};
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 0.4f;
    ps->main.startLifetime = MinMaxValue(0.35f, 0.6f);
    ps->main.startSpeed = MinMaxValue(speed * 0.4f, speed);
    ps->main.startSize = MinMaxValue(size * 0.5f, size);
    ps->main.startColor = colour;
    ps->main.playOnAwake = false;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {ParticleSystem::Burst{0, count, 1, 0.01f}};
    ps->shape.shapeType = ParticleSystemShapeType::Circle;
    ps->shape.radius = size;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0);
    ps->renderer.sortingLayerName = "UI";
    ps->renderer.sortingOrder = order;
    go->SetActive(true);
    return ps;
}

Text* Caption(GameObject* parent, const char* text, Vec2 offset, float width) {
    Text* t = ui::Label(parent, std::string(text) + "Caption", text, 24, {0.5f, 0.5f}, {width, 32}, offset);
    t->color = Color::FromBytes(255, 226, 140);
    return t;
}

// One slot: icon, count and tick in that order, and the slot's sparks.
struct SlotWidgets {
    GameObject* slot;
    Image* icon;
    Text* amount;
    Image* tick;
    ParticleSystem* sparks;
};

SlotWidgets Slot(GameObject* row, int n, Vec2 size, float iconSide, int countSize, int effectOrder) {
    GameObject* slot = ui::Rect("Item" + std::to_string(n), row, {0.5f, 0.5f}, size)->gameObject();
    float iconY = size.y * 0.5f - iconSide * 0.5f - 4;
    RectTransform* iconRect = ui::Rect("Icon", slot, {0.5f, 0.5f}, {iconSide, iconSide}, {0, iconY});
    Image* icon = ui::Picture(iconRect->gameObject(), "Cookies/blue");
    icon->raycastTarget = false;
    float countY = -size.y * 0.5f + countSize * 0.6f;
    Text* amount = ui::PanelText(slot, "Amount", "0", countSize, {0.5f, 0.5f}, {size.x, countSize * 1.3f}, {0, countY});
    float tickSide = countSize * 1.3f;
    RectTransform* tickRect = ui::Rect("Tick", slot, {0.5f, 0.5f}, {tickSide, tickSide}, {0, countY});
    Image* tick = tickRect->gameObject()->AddComponent<Image>();
    tick->sprite = TickSprite();
    tick->preserveAspect = true;
    tick->raycastTarget = false;
    tickRect->gameObject()->SetActive(false);
    ParticleSystem* sparks = Sparks(slot, "GetItem", kWhiteSpark, 14, iconSide * 3, iconSide * 0.22f, effectOrder);
    sparks->transform()->localPosition = Vec3{0, iconY, 0};
    return {slot, icon, amount, tick, sparks};
}

// A centred row of four slots; a hidden slot drops out and the others close up.
RectTransform* SlotRow(GameObject* parent, Vec2 size, Vec2 offset) {
    RectTransform* row = ui::Rect("Target", parent, {0.5f, 0.5f}, size, offset);
    auto* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->childAlignment = TextAnchor::MiddleCenter;
    layout->spacing = 6;
    return row;
}

void Wire(TargetSlotView* view, int n, const SlotWidgets& w) {
    Ref<Image>* icons[] = {&view->target1, &view->target2, &view->target3, &view->target4};
    Ref<Text>* amounts[] = {&view->target1Amount, &view->target2Amount, &view->target3Amount, &view->target4Amount};
    Ref<Image>* ticks[] = {&view->target1Tick, &view->target2Tick, &view->target3Tick, &view->target4Tick};
    Ref<ParticleSystem>* sparks[] = {&view->GetItem1, &view->GetItem2, &view->GetItem3, &view->GetItem4};
    *icons[n - 1] = w.icon;
    *amounts[n - 1] = w.amount;
    *ticks[n - 1] = w.tick;
    *sparks[n - 1] = w.sparks;
}

// The star bar: a track, its fill and three star markers placed by sliders over the track.
void StarBar(UITop* top, GameObject* parent, Vec2 size, Vec2 offset) {
    RectTransform* track = ui::Rect("Progress", parent, {0.5f, 0.5f}, size, offset);
    ui::Picture(track->gameObject(), "UI/progress_bg", true)->raycastTarget = false;
    Vec2 inner{size.x - 8, size.y - 8};
    RectTransform* fillRect = ui::Rect("Fill", track->gameObject(), {0.5f, 0.5f}, inner);
    Image* fill = fillRect->gameObject()->AddComponent<Image>();
    fill->sprite = BarFillSprite(static_cast<int>(inner.x), static_cast<int>(inner.y));
    fill->type = Image::Type::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->raycastTarget = false;
    fill->SetFillAmount(0);
    top->progess = fill;
    Ref<Image>* markers[] = {&top->progressStar1, &top->progressStar2, &top->progressStar3};
    Ref<Slider>* slides[] = {&top->pSlide1, &top->pSlide2, &top->pSlide3};
    Ref<ParticleSystem>* bursts[] = {&top->GetStar1, &top->GetStar2, &top->GetStar3};
    const float side = size.y * 1.9f;
    for (int s = 0; s < 3; ++s) {
        std::string n = std::to_string(s + 1);
        RectTransform* area = ui::Rect("Slider" + n, track->gameObject(), {0.5f, 0.5f}, size);
        auto* slider = area->gameObject()->AddComponent<Slider>();
        slider->interactable = false;
        RectTransform* star = ui::Rect("Star" + n, area->gameObject(), {0.5f, 0.5f}, {side, side});
        Image* marker = ui::Picture(star->gameObject(), "UI/star_empty");
        marker->raycastTarget = false;
        slider->handleRect = star;
        slider->SetValue(1.0f - 0.3f * static_cast<float>(2 - s));
        *markers[s] = marker;
        *slides[s] = slider;
        *bursts[s] = Sparks(star->gameObject(), "GetStar", kGoldSpark, 18, 260, 16, kTopEffectOrder);
    }
}

GameObject* TargetPopupTemplate() {
    GameObject* root = GameObject::Create("TargetPopup");
    // Over the whole canvas, so the pop scales about the screen's centre.
    root->AddComponent<RectTransform>()->StretchToParent();
    root->AddComponent<Popup>();
    root->AddComponent<Animator>(PopupAnimatorController(PopupConvention::OpenClose));
    auto* view = root->AddComponent<UITargetPopup>();

    RectTransform* panel = ui::Rect("Panel", root, {0.5f, 0.5f}, {600, 330}, {0, 40});
    ui::Picture(panel->gameObject(), "UI/panel", true);
    RectTransform* ribbon = ui::Rect("Ribbon", panel->gameObject(), {0.5f, 1}, {440, 100}, {0, -6});
    ui::Picture(ribbon->gameObject(), "UI/ribbon", true)->raycastTarget = false;
    ui::Label(ribbon->gameObject(), "Title", "Targets", 42, {0.5f, 0.5f}, {400, 90}, {0, 8});
    RectTransform* plate = ui::Rect("Plate", panel->gameObject(), {0.5f, 0.5f}, {520, 200}, {0, -28});
    ui::Picture(plate->gameObject(), "UI/panel_inner", true)->raycastTarget = false;
    RectTransform* row = SlotRow(plate->gameObject(), {500, 180}, {0, 0});
    Ref<GameObject>* objects[] = {&view->objTarget1, &view->objTarget2, &view->objTarget3, &view->objTarget4};
    for (int n = 1; n <= 4; ++n) {
        SlotWidgets w = Slot(row->gameObject(), n, {118, 170}, 100, 40, kPopupEffectOrder);
        AddArrivalClip(w.icon->gameObject());
        Wire(view, n, w);
        *objects[n - 1] = w.slot;
    }
    return root;
}

// The gold star that replaces a greeted marker, and that the end-of-level sweep flies from the
// moves label to each bonus cookie (over the bar and the board alike).
GameObject* GoldStarTemplate() {
    GameObject* go = GameObject::Create("StarGold");
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Sprites::Get("UI/star");
    r->sortingLayerName = "UI";
    r->sortingOrder = 30;
    go->transform()->localScale = Vec3{0.6f, 0.6f, 1};
    return go;
}

// The ring that bursts from the moves label when moves are added or spent by the bonus sweep.
GameObject* MovesRingTemplate() {
    ParticleSystem* ps = Sparks(nullptr, "Moves Ring", kGoldSpark, 24, 260, 18, kTopEffectOrder);
    // Pooled: every spawn enables the copy again, and that plays it.
    ps->main.playOnAwake = true;
    ps->main.startSpeed = MinMaxValue(220, 260);
    ps->shape.radius = 30;
    return ps->gameObject();
}

}  // namespace

void AddArrivalClip(GameObject* icon) {
    auto clip = std::make_shared<AnimationClip>("Land");
    clip->wrapMode = WrapMode::Once;
    AnimationCurve scale;
    scale.AddKey(0, 1);
    scale.AddKey(0.12f, 1.3f);
    scale.AddKey(0.3f, 0);
    clip->SetCurve("", "localScale.x", scale);
    clip->SetCurve("", "localScale.y", scale);
    auto* animation = icon->AddComponent<Animation>();
    animation->playAutomatically = false;
    animation->clip = clip;
}

PlayTopBar BuildPlayTopBar(GameObject* canvas) {
    PlayTopBar bar;
    GameObject* top = ui::Rect("Top", canvas, {0.5f, 1}, {720, kTopBarHeight}, {0, -kTopBarHeight / 2})->gameObject();
    RectTransform* back = ui::Rect("Back", top, {0.5f, 0.5f}, {708, 244}, {0, 2});
    ui::Picture(back->gameObject(), "UI/topbar", true)->raycastTarget = false;
    auto* view = top->AddComponent<UITop>();
    bar.top = view;

    // Moves on the left; the label sits right under the bar because the board finds it by name.
    RectTransform* movesBox = ui::Rect("MovesBox", top, {0, 0.5f}, {140, 150}, {86, 34});
    ui::Picture(movesBox->gameObject(), "UI/panel_inner", true)->raycastTarget = false;
    Caption(movesBox->gameObject(), "Moves", {0, 50}, 130);
    Text* moves = ui::PanelText(top, "Moves", "0", 64, {0, 0.5f}, {140, 80}, {86, 18});
    moves->gameObject()->AddComponent<descreamove>();
    view->movesText = moves;

    // The level on the right.
    RectTransform* levelBox = ui::Rect("LevelBox", top, {1, 0.5f}, {140, 150}, {-86, 34});
    ui::Picture(levelBox->gameObject(), "UI/panel_inner", true)->raycastTarget = false;
    Caption(levelBox->gameObject(), "Level", {0, 50}, 130);
    Text* level = ui::PanelText(levelBox->gameObject(), "Level", "0000", 44, {0.5f, 0.5f}, {140, 70}, {0, -16});
    view->levelText = level;

    // The four target slots in the middle; their world positions are where collected icons fly.
    RectTransform* plate = ui::Rect("TargetPlate", top, {0.5f, 0.5f}, {400, 150}, {0, 34});
    ui::Picture(plate->gameObject(), "UI/panel_inner", true)->raycastTarget = false;
    RectTransform* row = SlotRow(top, {392, 140}, {0, 34});
    auto* slots = row->gameObject()->AddComponent<UITarget>();
    bar.target = slots;
    for (int n = 1; n <= 4; ++n) {
        SlotWidgets w = Slot(row->gameObject(), n, {92, 140}, 76, 34, kTopEffectOrder);
        // The popup's copy of the icon lands here first; the slot's own one comes in after it.
        w.icon->gameObject()->SetActive(false);
        Wire(slots, n, w);
        bar.slots[n - 1] = w.slot;
    }

    // Score and star bar along the bottom.
    Caption(top, "Score", {-300, -82}, 90)->alignment = TextAnchor::MiddleLeft;
    Text* score = ui::Label(top, "Score", "0", 34, {0.5f, 0.5f}, {150, 44});
    score->alignment = TextAnchor::MiddleLeft;
    // Pivot on the left edge, so the greeting's punch swells the number away from its caption.
    score->rectTransform()->pivot = Vec2{0, 0.5f};
    score->rectTransform()->SetAnchoredPosition({-262, -82});
    view->scoreText = score;
    StarBar(view, top, {420, 30}, {96, -82});
    return bar;
}

void RegisterTopBarTemplates() {
    Templates::Register("Popups/TargetPopup", TargetPopupTemplate);
    if (!Templates::IsRegistered(Configure::ProgressGoldStar())) Templates::Register(Configure::ProgressGoldStar(), GoldStarTemplate);
    if (!Templates::IsRegistered(Configure::RingExplosion())) Templates::Register(Configure::RingExplosion(), MovesRingTemplate);
}
