// The target slots: an icon by target kind, hidden slots for kinds that show none, counting down
// to a tick, and the level-start popup whose icons fly into the top bar's slots.
#include <string>

#include "TopBarTestSupport.h"
#include "board/Board.h"
#include "platform/anim/Animation.h"
#include "platform/core/Templates.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/AudioManager.h"
#include "screens/UITarget.h"
#include "screens/UITargetPopup.h"
#include "screens/UITop.h"

namespace {

using topbartest::Slot;
using topbartest::TopBarTest;

// Looks the slot up by its path in the top bar, with n counted from 1. The tests read null as a
// hidden slot, so check for it before using the result on a slot whose target may show no icon.
GameObject* SlotObject(int n) { return GameObject::Find(UITargetPopup::TopSlotPath(n)); }

// Each row puts one target into slot 1 and checks the icon and its scale. Two rows sit just
// outside the pictures that exist: cookie colour 7 and collectible 21 keep the authored sprite,
// yet their scale is still set to {1, 1, 0}.
TEST_F(TopBarTest, SlotIconFollowsTheTargetKind) {
    struct Case {
        TARGET_TYPE type;
        int color;
        const char* sprite;  // nullptr: the authored sprite stays
        Vec3 scale;
    } cases[] = {
        {TARGET_TYPE::COOKIE, 3, "Cookies/orange", {1, 1, 0}},
        {TARGET_TYPE::COOKIE, 7, nullptr, {1, 1, 0}},
        {TARGET_TYPE::MARSHMALLOW, 0, "Items/marshmallow", {1, 1, 0}},
        {TARGET_TYPE::WAFFLE, 0, "Items/waffle_1", {0.85f, 0.85f, 0}},
        {TARGET_TYPE::COLLECTIBLE, 20, "Items/collectible_20", {1, 1, 0}},
        {TARGET_TYPE::COLLECTIBLE, 21, nullptr, {1, 1, 0}},
        {TARGET_TYPE::COLUMN_ROW_BREAKER, 0, "Items/column_row_breaker", {0.5f, 0.5f, 1}},
        {TARGET_TYPE::BOMB_BREAKER, 0, "Items/generic_bomb_breaker", {0.5f, 0.5f, 1}},
        {TARGET_TYPE::X_BREAKER, 0, "Items/generic_x_breaker", {0.5f, 0.5f, 1}},
        {TARGET_TYPE::CAGE, 0, "Items/cage_1", {1, 1, 0}},
        {TARGET_TYPE::RAINBOW, 0, "Cookies/rainbow", {0.5f, 0.5f, 1}},
        {TARGET_TYPE::GINGERBREAD, 0, "Items/gingerbread_generic", {0.5f, 0.5f, 1}},
        {TARGET_TYPE::CHOCOLATE, 0, "Items/chocolate_1", {0.5f, 0.5f, 1}},
        {TARGET_TYPE::ROCK_CANDY, 0, "Items/rock_candy_generic", {0.5f, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        // Packs kind and colour into one number that names the failing row: the last two digits
        // are the colour, which stays below 100 in this table.
        SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.color);
        Engine::ResetForTests();
        // The reset wipes what the fixture prepared, so its SetUp is run again by hand before each
        // row builds a new top bar.
        SetUp();
        SetTargets({{c.type, 9, c.color}});
        // Build is used rather than BuildAndStart because the authored sprite and scale must be
        // planted before the first frame, in which the slots pick their icons.
        UITarget* slots = Build().target;
        // An authored look the table never asks for, so "unchanged" can be told apart.
        auto authored = Sprites::Get("UI/coin");
        slots->target1->sprite = authored;
        slots->target1->transform()->localScale = Vec3{0.5f, 0.5f, 1};
        Engine::StepFrames(1);
        EXPECT_TRUE(SlotObject(1) != nullptr) << "the slot is shown";
        EXPECT_EQ(slots->target1Amount->text, "9");
        EXPECT_TRUE(slots->target1Amount->gameObject()->activeSelf());
        EXPECT_FALSE(slots->target1Tick->gameObject()->activeSelf());
        auto expected = c.sprite ? Sprites::Get(c.sprite) : authored;
        EXPECT_EQ(slots->target1->sprite, expected);
        Vec3 scale = slots->target1->transform()->localScale;
        EXPECT_FLOAT_EQ(scale.x, c.scale.x);
        EXPECT_FLOAT_EQ(scale.z, c.scale.z);
    }
}

// Hidden slots leave their place empty: the waffle stays in slot 4 with its 8 and does not move up
// into slot 2 or 3.
TEST_F(TopBarTest, ScoreAndEmptyTargetsShowNoSlot) {
    SetTargets({{TARGET_TYPE::COOKIE, 12, 1}, {TARGET_TYPE::NONE, 0, 0}, {TARGET_TYPE::SCORE, 500, 0}, {TARGET_TYPE::WAFFLE, 8, 0}});
    UITarget* slots = BuildAndStart().target;
    EXPECT_NE(SlotObject(1), nullptr);
    EXPECT_EQ(SlotObject(2), nullptr);
    EXPECT_EQ(SlotObject(3), nullptr);
    EXPECT_NE(SlotObject(4), nullptr);
    EXPECT_EQ(slots->target4Amount->text, "8");
}

// The slot is there from the start, but its icon waits. The checks at about 3.9 s and 4.1 s
// bracket the four seconds, and the sparks must not start before the icon.
TEST_F(TopBarTest, SlotIconsComeInAfterFourSecondsWithSparks) {
    SetTargets({{TARGET_TYPE::COOKIE, 12, 1}, {TARGET_TYPE::MARSHMALLOW, 4, 0}});
    UITarget* slots = BuildAndStart().target;
    Engine::StepSeconds(3.9f);
    EXPECT_FALSE(slots->target1->gameObject()->activeSelf());
    EXPECT_FALSE(slots->GetItem1->isPlaying());
    Engine::StepSeconds(0.2f);
    EXPECT_TRUE(slots->target1->gameObject()->activeSelf());
    EXPECT_TRUE(slots->target2->gameObject()->activeSelf());
    EXPECT_TRUE(slots->GetItem1->isPlaying());
}

// Slots are numbered 1 to 4, so the calls with 0 and 5 must change nothing. Slot 2 goes from 3 to
// 2 to 1 and gets its tick at the third call, when it reaches 0.
TEST_F(TopBarTest, SlotCountsDownToATickAndOnlyInsideTheFourSlots) {
    SetTargets({{TARGET_TYPE::COOKIE, 1, 1}, {TARGET_TYPE::MARSHMALLOW, 3, 0}});
    UITarget* slots = BuildAndStart().target;
    slots->UpdateTargetAmount(0);
    slots->UpdateTargetAmount(5);
    EXPECT_EQ(slots->target1Amount->text, "1");
    EXPECT_EQ(slots->target2Amount->text, "3");

    slots->UpdateTargetAmount(1);
    EXPECT_FALSE(slots->target1Amount->gameObject()->activeSelf()) << "counting from 1 ticks at once";
    EXPECT_TRUE(slots->target1Tick->gameObject()->activeSelf());
    EXPECT_TRUE(slots->GetItem1->isPlaying());

    slots->UpdateTargetAmount(2);
    slots->UpdateTargetAmount(2);
    EXPECT_EQ(slots->target2Amount->text, "1");
    EXPECT_FALSE(slots->target2Tick->gameObject()->activeSelf());
    slots->UpdateTargetAmount(2);
    EXPECT_TRUE(slots->target2Tick->gameObject()->activeSelf());
    slots->UpdateTargetAmount(2);
    EXPECT_EQ(slots->target2Amount->text, "-1") << "late landings go on in the hidden text";
    EXPECT_TRUE(slots->target2Tick->gameObject()->activeSelf());
    // landed is indexed by slot number and counts calls, not what is left: slot 2 began at 3 but
    // was called four times, so it holds 4.
    EXPECT_EQ(slots->landed[1], 1);
    EXPECT_EQ(slots->landed[2], 4);
}

// Opens the popup from its template on a canvas of its own, without the board that opens it during
// play, so a test controls the clock from the popup's first frame.
class TargetPopupTest : public TopBarTest {
protected:
    UITargetPopup* OpenPopup() {
        GameObject* canvas = Canvas("CanvasUIPopup", 20);
        GameObject* copy = Instantiate(Templates::Load("Popups/TargetPopup"), canvas, false);
        // The copy is switched on explicitly, and the frame after it lets the popup fill its slots
        // before a test reads them.
        copy->SetActive(true);
        Engine::StepFrames(1);
        return copy->GetComponent<UITargetPopup>();
    }
};

// Three steps of the clock follow the flight: at 0.45 s the icons still wait, at 0.85 s they are
// rising, and at 1.25 s they have landed on the top bar's slots.
TEST_F(TargetPopupTest, ShowsTheTargetsAtOnceAndFliesThemIntoTheTopSlots) {
    SetTargets({{TARGET_TYPE::COOKIE, 12, 2}, {TARGET_TYPE::SCORE, 100, 0}, {TARGET_TYPE::CAGE, 5, 0}});
    BuildAndStart();
    UITargetPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameObject()->name, "TargetPopup(Clone)");
    EXPECT_TRUE(popup->target1->gameObject()->activeInHierarchy());
    EXPECT_FALSE(popup->target2->gameObject()->activeInHierarchy());
    EXPECT_TRUE(popup->target3->gameObject()->activeInHierarchy());
    EXPECT_EQ(popup->target1->sprite, Sprites::Get("Cookies/green"));
    EXPECT_EQ(popup->target3Amount->text, "5");

    // The popup pops in by its scale, so the icon keeps its place in the popup until it flies.
    Vec3 inPopup = popup->target1->transform()->localPosition;
    Engine::StepSeconds(0.45f);
    EXPECT_NEAR(popup->target1->transform()->localPosition.y, inPopup.y, 1e-4f) << "the flight waits half a second";
    Vec3 before = popup->target1->transform()->position();
    Engine::StepSeconds(0.4f);
    EXPECT_GT(popup->target1->transform()->position().y, before.y) << "on its way up";
    Engine::StepSeconds(0.4f);
    // Slot 2 holds the score target and is hidden, so SlotObject(2) would be null; only 1 and 3
    // have a place to fly to.
    for (int n : {1, 3}) {
        Vec3 at = popup->Icon(n)->transform()->position(), slot = SlotObject(n)->transform()->position();
        EXPECT_NEAR(at.x, slot.x, 1e-3f) << n;
        EXPECT_NEAR(at.y, slot.y, 1e-3f) << n;
        EXPECT_TRUE(popup->Icon(n)->GetComponent<Animation>()->isPlaying()) << "the landing clip plays";
    }
}

// Runs the real path: opening level 3 loads the play scene, whose board brings up the popup and
// takes it away again without any input.
TEST_F(TargetPopupTest, PlaySceneOpensThePopupOverTheBarAndClosesIt) {
    // A bare player without clips is enough for the scene's sound calls, and it is kept because
    // the level opens through a scene load.
    GameObject* audio = GameObject::Create("AudioManager");
    audio->AddComponent<AudioManager>();
    DontDestroyOnLoad(audio);
    registry->showHint = false;
    ASSERT_TRUE(OpenLevelInPlayScene(3));
    ASSERT_TRUE(Engine::StepUntil([] { return GameObject::Find("TargetPopup(Clone)") != nullptr; }, 10));
    Board* board = Board::Instance.get();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->UITop->levelText->text, "0003");
    // Pointers to the board's own slot references, in slot order, so slot n is at index n - 1.
    const Ref<GameObject>* boardSlots[] = {&board->target1, &board->target2, &board->target3, &board->target4};
    for (int n = 1; n <= 4; ++n) {
        // Compares only slots whose target shows an icon; for the others SlotObject gives null,
        // which says nothing about where the board points.
        if (TargetIconFor(loader->TargetType(n), loader->TargetColor(n)).shown) {
            EXPECT_EQ(SlotObject(n), boardSlots[n - 1]->get()) << "icons fly to the slot the popup flies to, " << n;
        }
    }
    EXPECT_NE(GameObject::Find("TargetPopup(Clone)")->GetComponent<UITargetPopup>(), nullptr);
    EXPECT_TRUE(Engine::StepUntil([] { return GameObject::Find("TargetPopup(Clone)") == nullptr; }, 5));
}

}  // namespace
