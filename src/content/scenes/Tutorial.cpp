/*
 * Holds the tutorial's cards as a table and builds the objects that show them. MakeCards fills the
 * table, TutorialCards keeps it, and RegisterTutorialCards files a builder for each card under the
 * path that TutorialCardPath gives, so registration has to come before a card is asked for by that
 * path. BuildPlayTutorial and BuildMapTutorial each set up a NewHelpController; the first also
 * makes the shade, squares, outlines and hands and hands them over through the controller's
 * fields, while the second just marks its controller as the map's.
 */
#include "content/scenes/Tutorial.h"

#include <memory>

#include "board/Board.h"
#include "content/art/GuideArt.h"
#include "content/ui/UiKit.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Tween.h"
#include "platform/render/Sprites.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/HelpPopup.h"
#include "screens/NewHelpController.h"

namespace {

using B = TutorialCard::Button;

// The shade sits over the pieces; the lit squares cut holes in it, and outlines and hands go on top.
constexpr const char* kLayer = "Effect";
// These have to rise in this order: the outline at 41 and the hands at 45 must clear both the
// shade at 40 and the range that the mask squares in BuildPlayTutorial cut, or they would be
// darkened along with the pieces.
constexpr int kShadeOrder = 40, kOutlineOrder = 41, kHandOrder = 45;
constexpr float kCardHeight = 200, kTextHeight = 100;

// The play scene's cards run by level and step, and the map's three follow, so the level number
// falls from 76 back to 10 near the end. Level, step and onMap make up a card's path, so no two
// cards may share all three.
std::vector<TutorialCard> MakeCards() {
    // The base of the other helpers. Without a mask the card leaves the rest of the screen open to
    // touches, which the steps that ask for a move or a booster tap depend on.
    auto card = [](int level, int step, std::string title, std::string text, std::string picture, B button,
                   bool mask = false) {
        TutorialCard c;
        c.level = level, c.step = step, c.title = std::move(title), c.text = std::move(text);
        c.picture = std::move(picture), c.button = button, c.mask = mask;
        return c;
    };
    // A card that answers before play goes on: a touch mask, the screen dimmed unless cells are lit.
    auto words = [&](int level, int step, std::string title, std::string text, std::string picture, B button,
                     bool dim = true) {
        TutorialCard c = card(level, step, std::move(title), std::move(text), std::move(picture), button, true);
        c.dim = dim;
        return c;
    };
    // Takes the card and gives it back by value, so it can wrap another helper's call inside the
    // list below.
    auto tinted = [](TutorialCard c, Color tint) {
        c.tint = tint;
        return c;
    };
    // The lit cells are at the top and under the bottom of the board.
    auto middle = [](TutorialCard c) {
        c.place = TutorialCard::Place::Middle;
        return c;
    };
    auto map = [&](int level, int slot, std::string title, std::string text, std::string picture) {
        TutorialCard c = card(level, 1, std::move(title), std::move(text), std::move(picture), B::Skip);
        c.onMap = true;
        c.arrow = true;
        c.place = TutorialCard::Place::High;
        // Slots count from 1 and lie 150 units apart: slot 1 gives -225, slot 2 gives -75 and slot
        // 3 gives 75.
        c.arrowX = -225 + (slot - 1) * 150;  // over the level popup's begin-booster slot
        return c;
    };
    // In each level's group the last card has B::Skip, and the ones before it have B::Next, or
    // B::None where the player has to act on the board or a booster to go on. Keep to that when
    // adding a step at the end of a group.
    return {
        words(1, 1, "Welcome!", "Swap two pieces side by side to line up three of one colour.", "Guide/level_1", B::Next),
        card(1, 2, "Your first match", "Drag the blue piece up, as the hand shows, to line up three blues.", "", B::None),
        words(1, 3, "Well done!", "Matches clear pieces. Collect the pieces shown at the top before the moves run out.",
              "Guide/level_1", B::Skip),
        card(2, 1, "Four in a line", "Line up four pieces to make a striped piece.", "Guide/level_3", B::None),
        card(2, 2, "Fire it!", "Now match the striped piece: it clears the whole line its stripes run along.", "", B::None),
        words(2, 3, "Great!", "Four in a line make a striped piece. Match it to clear a whole line.", "Guide/level_3",
              B::Skip),
        card(3, 1, "Make an L", "Line up five pieces in an L shape to make a bomb.", "Guide/level_4", B::None),
        card(3, 2, "Set it off", "Match the bomb: it blows up the pieces around it.", "", B::None),
        card(3, 3, "Make a T", "Five pieces in a T shape make a star piece.", "", B::None),
        card(3, 4, "Fire the star", "Match the star piece and watch its lines clear.", "", B::None),
        words(3, 5, "Brilliant!", "L shapes make bombs and T shapes make star pieces.", "Guide/level_4", B::Skip),
        card(4, 1, "Five in a line", "Line up five pieces to make a colour bomb.", "Guide/level_5", B::None),
        card(4, 2, "Colour bomb", "Swap the colour bomb with a piece: every piece of that colour goes.", "", B::None),
        words(4, 3, "Super!", "A colour bomb clears every piece of the colour you swap it with.", "Guide/level_5", B::Skip),
        card(5, 1, "Combine them", "Swap two special pieces with each other for a bigger blast.", "Guide/level_7", B::None),
        words(5, 2, "Awesome!", "Two special pieces swapped together fire at once.", "Guide/level_7", B::Skip),
        tinted(card(6, 1, "Stuck?", "Tap the hint button below and a good move lights up.", "Icons/hint", B::Skip),
               Color::FromBytes(250, 190, 60)),  // a lit bulb; the white one vanishes on the card
        card(7, 1, "Lollipop", "A new booster! Tap the lollipop below.", "Boosters/single", B::None),
        card(7, 2, "Lollipop", "Now tap the lit piece: the lollipop breaks it.", "Boosters/single", B::Skip),
        card(9, 1, "Waffles", "Make matches on the lit cells to break the waffles under the pieces.", "", B::Skip),
        card(12, 1, "Row sweep", "A new booster! Tap the row sweep below.", "Boosters/row", B::None),
        card(12, 2, "Row sweep", "Tap a piece in the lit row to clear the whole row.", "Boosters/row", B::Skip),
        words(13, 1, "Collect them!", "Bring the items down to the bottom of the board to collect them.",
              "Items/collectible_box", B::Next),
        middle(words(13, 2, "Collect them!", "Clear the pieces under the items. They leave the board at the lit bottom row.",
                     "Items/collectible_box", B::Skip, false)),
        card(15, 1, "Column sweep", "A new booster! Tap the column sweep below.", "Boosters/column", B::None),
        card(15, 2, "Column sweep", "Tap a piece in the lit column to clear the whole column.", "Boosters/column", B::Skip),
        card(16, 1, "Cages", "Caged pieces cannot move. Match them to break the cages.", "", B::Skip),
        card(18, 1, "Colour bomb", "A new booster! Tap the colour bomb below.", "Boosters/rainbow", B::None),
        card(18, 2, "Colour bomb", "Tap the lit piece: every piece of its colour is cleared.", "Boosters/rainbow", B::Skip),
        card(25, 1, "Free swap", "A new booster! Tap the free swap below.", "Boosters/oven", B::None),
        card(25, 2, "Free swap", "Tap the two lit pieces to swap them, no match needed.", "Boosters/oven", B::Skip),
        card(31, 1, "Marshmallows", "Make matches next to the marshmallows to clear them.", "", B::Skip),
        card(61, 1, "Gingerbread", "Match the gingerbread men to collect them. New ones come up from the bottom.", "", B::Skip),
        card(76, 1, "Chocolate", "Chocolate cannot move. Make matches beside it to melt it away.", "", B::Skip),
        map(10, 1, "Five more moves", "Pick this booster before you play to start with five extra moves.", "Boosters/five_moves"),
        map(20, 2, "Colour bomb", "Pick this booster to start the level with a colour bomb on the board.", "Boosters/rainbow"),
        map(23, 3, "Bomb", "Pick this booster to start the level with a bomb on the board.", "Boosters/bomb"),
    };
}

// A card button that answers on release, as the card's script wants (the press already
// holds the board still).
GameObject* CardButton(GameObject* panel, const std::string& name, const std::string& colour, const std::string& caption,
                       Vec2 offset, std::function<void()> down, std::function<void()> up) {
    // Anchored to the panel's lower right corner, the button straddles the bottom edge: of its 76
    // units, 38 reach up into the card. The text ends 44 units above that edge, so a taller button
    // would run into it.
    RectTransform* rt = ui::Rect(name, panel, {1, 0}, {180, 76}, offset);
    ui::Picture(rt->gameObject(), "UI/button_" + colour, true);
    // The caption is as large as the button, so it must not be a touch target, or it would stand
    // between the finger and the HelpPress.
    ui::Label(rt->gameObject(), "Caption", caption, 32, {0.5f, 0.5f}, {180, 76})->raycastTarget = false;
    auto* press = rt->gameObject()->AddComponent<HelpPress>();
    press->down = std::move(down);
    press->up = std::move(up);
    return rt->gameObject();
}

// Stretches a rectangle across its parent at height `y` of it (0..1), `left` and `right` in from
// the sides: the cards take the screen's width, which a tall phone narrows.
void Band(RectTransform* rt, float yAnchor, float height, float y, float left, float right) {
    // With the anchors at both sides, sizeDelta.x is added to the parent's width, so the insets go
    // in negated, and half their difference shifts the centre. For left 138 and right 20 in a
    // panel 680 wide, the band is 680 - 158 = 522 wide and moves 59 to the right, which leaves 138
    // and 20 at the sides. The sum holds for a centred pivot.
    rt->anchorMin = Vec2{0, yAnchor};
    rt->anchorMax = Vec2{1, yAnchor};
    rt->sizeDelta = Vec2{-(left + right), height};
    rt->SetAnchoredPosition(Vec2{(left - right) / 2, y});
}

// Makes one card as a root without a parent, named by its path. The HelpPopup on that root is what
// the mask and the button report to.
GameObject* BuildCard(const TutorialCard& c) {
    GameObject* root = ui::Fill(TutorialCardPath(c), nullptr)->gameObject();
    auto* script = root->AddComponent<HelpPopup>();
    // The callbacks sit on child objects, so they hold this Ref and test it before each call
    // instead of keeping the raw pointer.
    Ref<HelpPopup> owner(script);
    if (c.mask) {
        // Made before the panel, so it lies beneath it as an earlier sibling: the card's button
        // stays within reach while the mask takes the touches around it.
        RectTransform* mask = ui::Fill("Mask", root);
        Image* cover = ui::Picture(mask->gameObject(), "UI/white");
        // An undimmed mask keeps an alpha of 0.004, about one step in 255: the eye does not notice
        // it, but the image is still there to take touches.
        cover->color = Color{0.05f, 0.02f, 0.1f, c.dim ? 0.45f : 0.004f};
        cover->preserveAspect = false;  // the whole screen, whatever its shape
        auto* press = mask->gameObject()->AddComponent<HelpPress>();
        press->down = [owner] { if (owner) owner->MaskDown(); };
        press->up = [owner] { if (owner) owner->MaskUp(); };
    }
    const bool low = c.place == TutorialCard::Place::Low;
    RectTransform* panelRect = ui::Rect("Panel", root, {0.5f, 0.5f}, {680, kCardHeight});
    // The heights are those of the card's centre. Low covers 140 to 340 above the screen's bottom
    // edge, Middle lies 100 to either side of the screen's middle, and High covers 200 to 400
    // above the middle, which leaves room for the arrow, whose top is at 78.
    Band(panelRect, low ? 0.0f : 0.5f, kCardHeight, low ? 240.0f : c.place == TutorialCard::Place::High ? 300.0f : 0.0f, 20, 20);
    GameObject* panel = panelRect->gameObject();
    ui::Picture(panel, "UI/panel", true);
    // Where the title and text begin. A picture is 110 wide and centred at 76, so it ends at 131
    // and the words move in to 138 to clear it.
    float left = 24;
    if (!c.picture.empty()) {
        RectTransform* pic = ui::Rect("Picture", panel, {0, 0.5f}, {110, 110}, {76, 4});
        Image* image = ui::Picture(pic->gameObject(), c.picture);
        image->raycastTarget = false;
        // White, the default, leaves the picture's own colours; the level 6 hint card is the one
        // that sets another tint.
        image->color = c.tint;
        left = 138;
    }
    Text* title = ui::PanelText(panel, "Title", c.title, 34, {0.5f, 1}, {100, 44});
    // Measured down from the panel's top edge, the title fills 10 to 54 and the text 56 to 156.
    // Band also replaces the width of 100 that both labels are created with.
    Band(title->rectTransform(), 1, 44, -32, left, 20);
    title->raycastTarget = false;
    Text* text = ui::PanelText(panel, "Text", c.text, 26, {0.5f, 1}, {100, kTextHeight});
    // Band wants the centre, hence the half height: -56 - 50 = -106.
    Band(text->rectTransform(), 1, kTextHeight, -56 - kTextHeight / 2, left, 20);
    text->horizontalOverflow = HorizontalWrapMode::Wrap;
    text->raycastTarget = false;
    // B::None passes both tests and leaves the card without a button. Masked cards and the map's
    // say "Got it!", while an open card in the play scene says "Skip".
    if (c.button == B::Next)
        CardButton(panel, "BtnNext", "green", "Next", {-120, 0}, [owner] { if (owner) owner->NextButtonDown(); },
                   [owner] { if (owner) owner->NextButtonUp(); });
    else if (c.button == B::Skip)
        CardButton(panel, "BtnSkip", "orange", c.mask || c.onMap ? "Got it!" : "Skip", {-120, 0},
                   [owner] { if (owner) owner->SkipButtonDown(); }, [owner] { if (owner) owner->SkipButtonUp(); });
    // Hung from the root and not from the panel, because arrowX counts from the screen's centre.
    if (c.arrow) {
        // Points down at the begin-booster slot of the level popup beneath.
        RectTransform* arrow = ui::Rect("Arrow", root, {0.5f, 0.5f}, {64, 84}, {static_cast<float>(c.arrowX), 36});
        ui::Picture(arrow->gameObject(), GuideArt::kArrow)->raycastTarget = false;
        script->arrow = arrow->gameObject();
    }
    return root;
}

// A world sprite of the tutorial, drawn above the pieces.
SpriteRenderer* WorldSprite(GameObject* go, const std::string& sprite, int order) {
    // The tutorial's world sprites share one layer, so the order number alone settles which of
    // them is on top.
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprites::Get(sprite);
    sr->sortingLayerName = kLayer;
    sr->sortingOrder = order;
    return sr;
}

// The tapping hand presses its finger down again and again.
std::shared_ptr<AnimationClip> TapClip() {
    // The hand shrinks to 0.82 by 0.3 s and is back at full size by 0.6 s. The key at 1.2 s
    // repeats the value 1 to stretch the loop, so the hand rests for half of each round.
    auto clip = std::make_shared<AnimationClip>("Tap");
    AnimationCurve s;
    s.AddKey(0, 1);
    s.AddKey(0.3f, 0.82f);
    s.AddKey(0.6f, 1);
    s.AddKey(1.2f, 1);
    clip->SetCurve("", "localScale.x", s);
    clip->SetCurve("", "localScale.y", s);
    clip->wrapMode = WrapMode::Loop;
    return clip;
}

}  // namespace

// Built on the first call and kept from then on. The elements must not move, since the registered
// builders hold references to them; a const static vector guarantees that.
const std::vector<TutorialCard>& TutorialCards() {
    static const std::vector<TutorialCard> cards = MakeCards();
    return cards;
}

// Level 2, step 1 gives "Prefabs/PlayScene/Help/Level2Step1", and the map's card for level 10
// gives ".../Level10BeginStep1". "Begin" keeps a map card apart from a play card with the same
// numbers.
std::string TutorialCardPath(const TutorialCard& c) {
    return "Prefabs/PlayScene/Help/Level" + std::to_string(c.level) + (c.onMap ? "BeginStep" : "Step") +
           std::to_string(c.step);
}

void RegisterTutorialCards() {
    // Capturing c by reference works because the loop variable is itself a reference into the
    // static list. Looping over copies would leave each builder with a dangling reference.
    for (const TutorialCard& c : TutorialCards()) Templates::Register(TutorialCardPath(c), [&c] { return BuildCard(c); });
}

// Works in three places: templates go under the controller, the shade and the swiping hand under
// the board, and the cards' layer and the pointing hand on the canvas. What should not show before
// its step is switched off here.
void BuildPlayTutorial(GameObject* boardObj, GameObject* boardCanvas) {
    GameObject* helpObj = GameObject::Create("Help");  // the board holds touches back while "Help" is up
    auto* help = helpObj->AddComponent<NewHelpController>();

    // Templates, kept inactive under the controller.
    GameObject* square = GameObject::Create("HelpTile", helpObj);
    auto* hole = square->AddComponent<SpriteMask>();
    hole->sprite = Sprites::Get(GuideArt::kSquare);
    hole->isCustomRangeActive = true;  // a hole in the shade only, never in the pieces
    hole->backSortingLayerName = hole->frontSortingLayerName = kLayer;
    // The back order is exclusive and the front order inclusive, so 39 to 40 takes in order 40
    // alone. If the shade's order changes, both ends follow it through the constant.
    hole->backSortingOrder = kShadeOrder - 1;
    hole->frontSortingOrder = kShadeOrder;
    square->SetActive(false);
    help->prefHelpTile = square;
    GameObject* outline = GameObject::Create("HelpTileLine", helpObj);
    WorldSprite(outline, GuideArt::kOutline, kOutlineOrder);
    outline->SetActive(false);
    help->prefHelpTileLine = outline;
    GameObject* tap = GameObject::Create("HandScreen", helpObj);
    WorldSprite(tap, GuideArt::kHand, kHandOrder);
    auto* tapAnim = tap->AddComponent<Animation>();
    tapAnim->clip = TapClip();
    // This hand has its clip from the start and begins tapping as soon as it is active.
    tapAnim->playAutomatically = true;
    tap->SetActive(false);
    help->prefObjHandScreen = tap;

    // On the board, in its local space: the cells' positions are the board's.
    GameObject* shade = GameObject::Create("Shadow_BG", boardObj);
    SpriteRenderer* dark = WorldSprite(shade, "UI/white", kShadeOrder);
    dark->color = Color{0.03f, 0.01f, 0.08f, 0.62f};
    // The other half of the squares' masks: the shade is drawn except where a mask square covers
    // it.
    dark->maskInteraction = MaskInteraction::VisibleOutsideMask;
    // Brings the sprite to 60 units wide in the board's space whatever its own size; one 4 units
    // wide would be scaled by 15. A missing or zero-width sprite keeps its scale, which avoids a
    // division by zero.
    if (dark->sprite && dark->sprite->width() > 0) {
        float s = 60.0f / dark->sprite->width();  // far past any screen edge
        shade->transform()->localScale = Vec3{s, s, 1};
    }
    shade->SetActive(false);
    help->objShadow_BG = shade;
    // Empty parents in the board's space, so that squares and outlines placed under them can use
    // cell positions as they are.
    help->objGroupHelpTile = GameObject::Create("GroupHelpTile", boardObj);
    help->objGroupHelpTileLine = GameObject::Create("GroupHelpTileLine", boardObj);
    help->objGroupHelpTile->SetActive(false);
    help->objGroupHelpTileLine->SetActive(false);
    GameObject* swipe = GameObject::Create("HandGuide", boardObj);
    WorldSprite(swipe, GuideArt::kHand, kHandOrder);
    // Unlike the tapping hand, this one has no clip yet, so it must be given one and started
    // explicitly.
    swipe->AddComponent<Animation>()->playAutomatically = false;
    swipe->SetActive(false);
    help->objHandGuide = swipe;

    // The cards' layer, over the rest of the bottom row's canvas, and the hand that points at a button.
    GameObject* group = ui::Fill("UIHelpGroup", boardCanvas)->gameObject();
    help->UIHelpGroup = group;
    // An empty holder of zero size around the drawn hand. The holder can be moved to a button
    // while the child keeps bobbing in its own local space, so the two movements do not disturb
    // each other.
    RectTransform* pointer = ui::Rect("UIHandGuide", boardCanvas, {0.5f, 0.5f}, {0, 0});
    RectTransform* glove = ui::Rect("Hand", pointer->gameObject(), {0.5f, 0.5f}, {86, 108}, {0, -14});
    // Given as fractions of the 96 by 120 picture, so the point stays on the fingertip when the
    // hand is drawn at 86 by 108.
    glove->pivot = Vec2{38.0f / 96, 4.0f / 120};  // the fingertip, as the picture pointing down is drawn
    ui::Picture(glove->gameObject(), GuideArt::kHandDown)->raycastTarget = false;
    // Starting at -14, the fingertip swings between 14 below and 4 above the holder's position.
    Tween::MoveBy(glove->gameObject(), Vec3{0, 18, 0}, 0.45f, TweenOptions().WithLoop(LoopType::PingPong).Local());
    // Drawn over the cards whichever button it sits on.
    auto* onTop = pointer->gameObject()->AddComponent<Canvas>();
    // Without the override this canvas would take its order from the one around it, and the 30
    // would have no effect.
    onTop->overrideSorting = true;
    onTop->sortingOrder = 30;
    pointer->gameObject()->SetActive(false);
    help->objUIHandGuide = pointer->gameObject();
}

void BuildMapTutorial(GameObject* popupCanvas) {
    GameObject* helpObj = ui::Fill("Help", popupCanvas)->gameObject();  // the back key closes its card
    auto* help = helpObj->AddComponent<NewHelpController>();
    // The shade, hands, groups and templates that BuildPlayTutorial assigns are not set here, so
    // controller code that runs on the map must not rely on them.
    help->bIsOnMap = true;
}
