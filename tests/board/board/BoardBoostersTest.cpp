// Begin boosters applied when the level starts, and the booster bar: offer by level, arming,
// disarming, the buy popup, and each in-level booster fired on a pressed piece with its count spent.
#include "board/board/BoardTestSupport.h"

#include <memory>

#include "board/Booster.h"
#include "data/GameData.h"
#include "platform/particles/ParticleSystem.h"
#include "data/GameDataLink.h"
#include "data/PlayerUserInfor.h"
#include "platform/sys/Files.h"
#include "platform/sys/Prefs.h"
#include "platform/sys/SysTestSupport.h"
#include "screens/NewHelpController.h"
#include "screens/PopupOpener.h"
#include "support/RecordLink.h"

using namespace boardtest;

namespace {

// Null entries in the list are skipped. The test is a plain function pointer, which is why the two
// small wrappers below exist.
int CountKind(Board* b, bool (*test)(ITEM_TYPE)) {
    int n = 0;
    for (Item* p : b->GetListItems()) n += p && test(p->type) ? 1 : 0;
    return n;
}

bool IsRainbow(ITEM_TYPE t) { return t == ITEM_TYPE::COOKIE_RAINBOW; }
bool IsBomb(ITEM_TYPE t) { return ItemKind::IsBombBreaker(t); }

}  // namespace

// Opens boards with a known stock of boosters and binds a bar built by hand. Tests with several
// cases call SetUp again for each one, so counts, flags and the scene start afresh.
class BoardBoostersTest : public RecordedBoardTest {
protected:
    Booster* bar = nullptr;

    void SetUp() override {
        RecordedBoardTest::SetUp();
        // The in-level counts start at 3 and the begin counts at 2, so one use shows up as 2 and 1
        // in the tests.
        me->singleBreaker = me->rowBreaker = me->columnBreaker = me->rainbowBreaker = me->ovenBreaker = 3;
        me->beginFiveMoves = me->beginRainbow = me->beginBombBreaker = 2;
    }

    // The bar with its five buttons, highlights, buy-more marks and buy popups, for the open board.
    Booster* AddBar() {
        // The play scene brings its own bar; these tests bind one of their own instead.
        if (Booster::instance) {
            // The object is fetched before the instance is emptied, since there is no way to reach
            // it afterwards. Emptying it first means the new bar does not find the old one still
            // registered.
            GameObject* sceneBar = Booster::instance->gameObject();
            Booster::instance = nullptr;
            ::Destroy(sceneBar);
        }
        GameObject* go = GameObject::Create("Booster");
        bar = go->AddComponent<Booster>();
        bar->board = board();
        // The parts are made as children of the bar, which the lesson test needs when it compares
        // their order among siblings.
        auto make = [go](const char* name) { return GameObject::Create(name, go); };
        bar->singleBooster = make("Single Booster");
        bar->rowBooster = make("Row Booster");
        bar->columnBooster = make("Column Booster");
        bar->rainbowBooster = make("Rainbow Booster");
        bar->ovenBooster = make("Oven Booster");
        bar->singleActive = make("Single Active");
        bar->rowActive = make("Row Active");
        bar->columnActive = make("Column Active");
        bar->rainbowActive = make("Rainbow Active");
        bar->ovenActive = make("Oven Active");
        bar->single_PlusBtn = make("Single Plus");
        bar->row_PlusBtn = make("Row Plus");
        bar->column_PlusBtn = make("Column Plus");
        bar->rainbow_PlusBtn = make("Rainbow Plus");
        bar->oven_PlusBtn = make("Oven Plus");
        // Each opener is named after its popup, and its count of open requests can then be read by
        // the tests.
        auto opener = [go](const char* name) {
            auto* o = GameObject::Create(name, go)->AddComponent<PopupOpener>();
            o->popupName = name;
            return o;
        };
        bar->singleBoosterPopup = opener("SingleBoosterPopup");
        bar->rowBoosterPopup = opener("RowBoosterPopup");
        bar->columnBoosterPopup = opener("ColumnBoosterPopup");
        bar->rainbowBoosterPopup = opener("RainbowBoosterPopup");
        bar->ovenBoosterPopup = opener("OvenBoosterPopup");
        // The frame comes last, so the bar has its board and all its parts when it first runs.
        Engine::StepFrames(1);
        return bar;
    }

    // A press and release on the cell's piece.
    void Press(int i, int j) { TapPixel(WindowPoint(board()->NodeLocalPosition(i, j))); }
};

// ---- begin boosters -------------------------------------------------------------------------

TEST_F(BoardBoostersTest, BeginBoostersAndTheGiftAtTheStart) {
    // Chosen boosters are taken from the player's stock, while the gift adds its effect for free.
    // Five moves plus a moves gift give 10 extra moves but cost one item; a bomb chosen with a
    // bomb gift gives two bombs and also costs one.
    struct Case {
        const char* name;
        bool five, rainbow, bomb;
        int gift;
        int extraMoves, rainbows, bombs;
        int fiveLeft, rainbowLeft, bombLeft;
    };
    const Case cases[] = {
        {"nothing chosen", false, false, false, 0, 0, 0, 0, 2, 2, 2},
        {"rainbow, bomb and a bomb gift", false, true, true, 3, 0, 1, 2, 2, 1, 1},
        {"five moves and a moves gift", true, false, false, 1, 10, 0, 0, 1, 2, 2},
        {"rainbow gift spends nothing", false, false, false, 2, 0, 1, 0, 2, 2, 2},
        {"unknown gift", false, false, false, 7, 0, 0, 0, 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        registry->beginFiveMoves = c.five;
        registry->beginRainbow = c.rainbow;
        registry->beginBombBreaker = c.bomb;
        // Gift 1 adds moves, 2 a rainbow and 3 a bomb. A number outside these, such as 7, must
        // change nothing.
        registry->beginGiftVideo = c.gift;
        Fixture f;
        f.rows = {"KKKK", "bgpo", "gopb", "obgp"};
        f.moves = 20;
        Board* b = Open(f, 30);
        EXPECT_EQ(b->moveLeft, 20 + c.extraMoves);
        EXPECT_EQ(CountKind(b, IsRainbow), c.rainbows);
        EXPECT_EQ(CountKind(b, IsBomb), c.bombs);
        EXPECT_EQ(me->beginFiveMoves, c.fiveLeft);
        EXPECT_EQ(me->beginRainbow, c.rainbowLeft);
        EXPECT_EQ(me->beginBombBreaker, c.bombLeft);
        // The choices are used up by the start, so they cannot be applied again to the next level.
        EXPECT_FALSE(registry->beginRainbow);
        EXPECT_FALSE(registry->beginBombBreaker);
        EXPECT_EQ(registry->beginGiftVideo, 0);
    }
}

// With a single candidate on the board a random choice that could land on a breaker would be
// exposed, because the rainbow must appear exactly at (1, 0).
TEST_F(BoardBoostersTest, BeginRainbowFindsTheOnlyPlainCookie) {
    registry->beginRainbow = true;
    Fixture f;
    // Two breakers side by side keep a move on the board; the blue is the only plain cookie.
    f.rows = {"KKKK", "bggK"};
    // Items are indexed row by row and override the letters: on a board 4 wide, 5 is (1, 1) and 6
    // is (1, 2).
    f.items[5] = ITEM_TYPE::COOKIE_2_COLUMN_BREAKER;
    f.items[6] = ITEM_TYPE::COOKIE_2_ROW_BREAKER;
    Board* b = Open(f, 30);
    EXPECT_EQ(kind(1, 0), ITEM_TYPE::COOKIE_RAINBOW);
    EXPECT_EQ(CountKind(b, IsRainbow), 1);
    EXPECT_EQ(me->beginRainbow, 1);
}

// ---- the bar --------------------------------------------------------------------------------

TEST_F(BoardBoostersTest, OfferFollowsTheUnlockLevels) {
    // Levels on both sides of an unlock are tried: the single booster is absent at 6 and present
    // at 7, row and column are there by 15, rainbow and oven by 25.
    struct Case {
        int level;
        bool single, row, column, rainbow, oven;
    };
    const Case cases[] = {
        {6, false, false, false, false, false},
        {7, true, false, false, false, false},
        {15, true, true, true, false, false},
        {25, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        SetUp();
        // Set before the bar is built, so that it starts with the row count at 0 and the others at
        // 3.
        me->rowBreaker = 0;
        Fixture f;
        f.rows = {"KKKK", "bgpo", "gopb", "obgp"};
        Open(f, c.level);
        AddBar();
        EXPECT_EQ(bar->singleBooster->activeSelf(), c.single);
        EXPECT_EQ(bar->rowBooster->activeSelf(), c.row);
        EXPECT_EQ(bar->columnBooster->activeSelf(), c.column);
        EXPECT_EQ(bar->rainbowBooster->activeSelf(), c.rainbow);
        EXPECT_EQ(bar->ovenBooster->activeSelf(), c.oven);
        // activeSelf ignores the parents, so the mark is expected at level 6 as well, where the
        // row button itself is hidden.
        EXPECT_TRUE(bar->row_PlusBtn->activeSelf()) << "a count of 0 shows the buy-more mark";
        EXPECT_FALSE(bar->single_PlusBtn->activeSelf());
    }
}

TEST_F(BoardBoostersTest, ArmDisarmAndBuy) {
    Fixture f;
    f.rows = {"KKKK", "bgpo", "gopb", "obgp"};
    Board* b = Open(f, 25);
    AddBar();
    // Arming only records the choice on the board. The item is spent when the booster fires, which
    // is what makes a second press free.
    bar->ColumnBoosterClick();
    EXPECT_EQ(b->booster, BOOSTER_TYPE::COLUMN_BREAKER);
    EXPECT_TRUE(bar->columnActive->activeSelf());
    EXPECT_FALSE(bar->Interactable(BOOSTER_TYPE::ROW_BREAKER)) << "only the armed button can be pressed";
    // Calling the handler directly passes by the button's state, so the handler itself has to
    // ignore a press while another booster is armed.
    bar->RowBoosterClick();
    EXPECT_EQ(b->booster, BOOSTER_TYPE::COLUMN_BREAKER);
    bar->ColumnBoosterClick();
    EXPECT_EQ(b->booster, BOOSTER_TYPE::NONE) << "a second press disarms";
    EXPECT_FALSE(bar->columnActive->activeSelf());
    EXPECT_TRUE(bar->Interactable(BOOSTER_TYPE::ROW_BREAKER));
    EXPECT_EQ(me->columnBreaker, 3) << "disarming spends nothing";

    // With a count of 0 the same press opens the buy popup instead of arming, and the board
    // changes state so that it waits for the popup.
    me->ovenBreaker = 0;
    bar->OvenBoosterClick();
    EXPECT_EQ(b->booster, BOOSTER_TYPE::NONE);
    EXPECT_EQ(bar->ovenBoosterPopup->openRequests, 1);
    EXPECT_EQ(b->state, GAME_STATE::OPENING_POPUP);
}

TEST_F(BoardBoostersTest, EachBoosterFiredOnAPressedPiece) {
    // The cells whose pieces must vanish and those that must survive for one booster fired at (i,
    // j). Neighbours just outside the line are listed as kept, so a booster that reaches too far
    // fails too.
    struct Case {
        const char* name;
        BOOSTER_TYPE type;
        int i, j;
        std::vector<std::pair<int, int>> gone;  // cells whose pieces are destroyed
        std::vector<std::pair<int, int>> kept;
        const char* sound;  // the single booster plays its clip straight
    };
    const Case cases[] = {
        {"single", BOOSTER_TYPE::SINGLE_BREAKER, 2, 1, {{2, 1}}, {{1, 1}, {2, 0}, {2, 2}}, "singleBooster"},
        {"column", BOOSTER_TYPE::COLUMN_BREAKER, 2, 1, {{1, 1}, {2, 1}, {3, 1}}, {{2, 0}, {2, 2}}, "ColumnBoosterAudio"},
        {"row", BOOSTER_TYPE::ROW_BREAKER, 2, 1, {{2, 0}, {2, 1}, {2, 2}, {2, 3}}, {{1, 1}, {3, 1}}, "RowBoosterAudio"},
        // (2, 1) is orange; the other oranges are (1, 3) and (3, 0).
        {"rainbow", BOOSTER_TYPE::RAINBOW_BREAKER, 2, 1, {{2, 1}, {1, 3}, {3, 0}}, {{1, 0}, {2, 0}}, "RainbowBoosterAudio"},
    };
    const char* boosterSounds[] = {"singleBooster", "ColumnBoosterAudio", "RowBoosterAudio", "RainbowBoosterAudio",
                                   "OvenBoosterAudio"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Fixture f;
        f.rows = {"KKKK", "bgpo", "gopb", "obgp"};
        Board* b = Open(f, 25);
        AddBar();
        NameClip(&AudioManager::singleBooster, "singleBooster");
        // Clears what was requested while the board opened, so the counts below cover only arming
        // and firing.
        AudioManager::instance->requested.clear();
        // The pieces are held, not the cells, because emptied cells may be filled again. A Ref
        // tests false once its object has been destroyed.
        std::vector<Ref<Item>> gone, kept;
        for (auto [i, j] : c.gone) gone.emplace_back(piece(i, j));
        for (auto [i, j] : c.kept) kept.emplace_back(piece(i, j));
        switch (c.type) {
        case BOOSTER_TYPE::SINGLE_BREAKER: bar->SingleBoosterClick(); break;
        case BOOSTER_TYPE::COLUMN_BREAKER: bar->ColumnBoosterClick(); break;
        case BOOSTER_TYPE::ROW_BREAKER: bar->RowBoosterClick(); break;
        default: bar->RainbowBoosterClick(); break;
        }
        ASSERT_EQ(b->booster, c.type);
        // Checked before the press on the board, so the click can only come from arming.
        EXPECT_EQ(Heard("ButtonClickAudio"), 1) << "arming clicks";
        Press(c.i, c.j);
        ASSERT_TRUE(WaitIdle());
        // All five sounds are compared, so the right one must play once and the other four not at
        // all. The string_view makes this a comparison of text and not of pointers.
        for (const char* sound : boosterSounds) EXPECT_EQ(Heard(sound), sound == std::string_view(c.sound) ? 1 : 0) << sound;
        for (size_t k = 0; k < gone.size(); ++k) EXPECT_FALSE(gone[k]) << "piece " << k << " should be destroyed";
        for (size_t k = 0; k < kept.size(); ++k) EXPECT_TRUE(kept[k]) << "piece " << k << " should stay";
        EXPECT_EQ(b->booster, BOOSTER_TYPE::NONE);
        EXPECT_EQ(Booster::Count(c.type), 2) << "one use spent";
        EXPECT_EQ(b->moveLeft, 20) << "a booster costs no move";
    }
}

TEST_F(BoardBoostersTest, LineBoostersPlayTheirSparksAndLeaveNoCopyBehind) {
    // Copies of the sparks template now in the scene, and how many of them are giving off sparks.
    auto sparks = [] {
        // The first number counts copies and the second those with live particles.
        std::pair<int, int> n{0, 0};
        // Inactive objects are included, since a copy that has been switched off is still left in
        // the scene.
        for (ParticleSystem* ps : GameObject::FindObjectsOfType<ParticleSystem>(true))
            if (ps->gameObject()->name == "Striped (Blue)(Clone)") {
                ++n.first;
                n.second += ps->particleCount() > 0 ? 1 : 0;
            }
        return n;
    };
    for (BOOSTER_TYPE type : {BOOSTER_TYPE::COLUMN_BREAKER, BOOSTER_TYPE::ROW_BREAKER}) {
        SCOPED_TRACE(static_cast<int>(type));
        SetUp();
        Fixture f;
        f.rows = {"KKKK", "bgpo", "gopb", "obgp"};
        Open(f, 25);
        AddBar();
        // Two uses are needed: creating a new copy each time would look right after the first and
        // give two after the second.
        for (int use = 1; use <= 2; ++use) {
            SCOPED_TRACE(use);
            if (type == BOOSTER_TYPE::COLUMN_BREAKER) bar->ColumnBoosterClick();
            else bar->RowBoosterClick();
            Press(2, 1);
            EXPECT_TRUE(Engine::StepUntil([&] { return sparks().second == 1; }, 0.5f)) << "the sparks play";
            ASSERT_TRUE(WaitIdle());
            // Gives the last particles time to die out before they are counted.
            Engine::StepSeconds(2);
            EXPECT_EQ(sparks(), std::make_pair(1, 0)) << "one copy, played again by every use";
        }
    }
}

TEST_F(BoardBoostersTest, SingleOnARainbowClearsAColourAndTheRainbow) {
    Fixture f;
    f.rows = {"KKKK", "bgpo", "gopb", "obgp"};
    f.items[9] = ITEM_TYPE::COOKIE_RAINBOW;  // (2, 1)
    Board* b = Open(f, 25);
    AddBar();
    Ref<Item> rainbow(piece(2, 1));
    // The number of pieces is taken beforehand, because after the board settles the cleared cells
    // should have been filled up to the same total.
    int before = static_cast<int>(b->GetListItems().size());
    bar->SingleBoosterClick();
    Press(2, 1);
    // Waits until destruction has begun. Asking for an idle board at once could succeed before the
    // rainbow has started its work.
    ASSERT_TRUE(Engine::StepUntil([&] { return b->destroyingItems > 0; }, 2));
    ASSERT_TRUE(WaitIdle());
    EXPECT_FALSE(rainbow);
    EXPECT_GT(b->score, 20) << "a whole colour went with the rainbow";
    EXPECT_EQ(static_cast<int>(b->GetListItems().size()), before);
}

// A rainbow booster needs a plain cookie to choose its colour. On a breaker the press is ignored,
// so the booster stays armed and its count stays at 3.
TEST_F(BoardBoostersTest, RainbowBoosterOnABreakerStaysArmed) {
    Fixture f;
    f.rows = {"KKKK", "bgpo", "gopb", "obgp"};
    f.items[9] = ITEM_TYPE::COOKIE_3_BOMB_BREAKER;
    Board* b = Open(f, 25);
    AddBar();
    bar->RainbowBoosterClick();
    Press(2, 1);
    Engine::StepSeconds(1);
    EXPECT_EQ(b->booster, BOOSTER_TYPE::RAINBOW_BREAKER);
    EXPECT_EQ(kind(2, 1), ITEM_TYPE::COOKIE_3_BOMB_BREAKER);
    EXPECT_EQ(me->rainbowBreaker, 3);
}

TEST_F(BoardBoostersTest, OvenSwapsAnyTwoPiecesAndItsFirstPassScoresNothing) {
    Fixture f;
    // Swapping the far corners (1, 0) and (3, 3) forms no line; the breaker pair keeps a move.
    f.rows = {"KKKK", "bgpo", "gopb", "obgp", "bpgo"};
    // On a board 4 wide, 18 and 19 are (4, 2) and (4, 3), next to each other in the bottom row.
    f.items[18] = ITEM_TYPE::COOKIE_2_COLUMN_BREAKER;
    f.items[19] = ITEM_TYPE::COOKIE_3_ROW_BREAKER;
    Board* b = Open(f, 25);
    AddBar();
    bar->OvenBoosterClick();
    EXPECT_EQ(b->dropTime, 0);
    Ref<Item> a(piece(1, 0)), z(piece(3, 3));
    AudioManager::instance->requested.clear();
    // The oven works with two presses: the first remembers a piece, and the second either swaps it
    // with another or, on the same piece, forgets it. The booster remains armed after that.
    Press(1, 0);
    Engine::StepFrames(2);
    EXPECT_EQ(b->ovenTouchItem.get(), a.get());
    Press(1, 0);
    Engine::StepFrames(2);
    EXPECT_FALSE(b->ovenTouchItem) << "the same piece again forgets it";
    EXPECT_EQ(b->booster, BOOSTER_TYPE::OVEN_BREAKER);
    EXPECT_EQ(Heard("ButtonClickAudio"), 2) << "each choice of a piece clicks";
    EXPECT_EQ(Heard("OvenBoosterAudio"), 0);

    Press(1, 0);
    Press(3, 3);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Heard("OvenBoosterAudio"), 1);
    // The very same objects must have changed places, which comparing kinds alone would not prove.
    EXPECT_EQ(piece(1, 0), z.get());
    EXPECT_EQ(piece(3, 3), a.get());
    // The piece must also hang under its new cell, or it would be swapped in the data but not in
    // the scene.
    EXPECT_EQ(z->gameObject()->parent(), cell(1, 0)->gameObject());
    EXPECT_EQ(me->ovenBreaker, 2) << "spent even though no line formed";
    EXPECT_EQ(b->booster, BOOSTER_TYPE::NONE);
    EXPECT_EQ(b->moveLeft, 20);

    // A line made by the oven scores nothing in its first pass.
    SetUp();
    Fixture g;
    g.rows = {"KKKK", "bbgo", "gopb", "obgp", "bpgo"};  // a blue from (2, 3) into (1, 2) lines up three
    g.items[18] = ITEM_TYPE::COOKIE_2_COLUMN_BREAKER;
    g.items[19] = ITEM_TYPE::COOKIE_3_ROW_BREAKER;
    Board* c = Open(g, 25);
    AddBar();
    bar->OvenBoosterClick();
    // Here the swap puts the blue from (2, 3) beside those at (1, 0) and (1, 1), so a line does
    // form.
    Press(1, 2);
    Press(2, 3);
    ASSERT_TRUE(Engine::StepUntil([&] { return c->destroyingItems > 0; }, 3));
    ASSERT_TRUE(WaitIdle());
    // Zero after the board has come to rest means that the line was cleared without points.
    EXPECT_EQ(c->score, 0);
    EXPECT_EQ(kind(1, 0), ITEM_TYPE::NONE);
}

TEST_F(BoardBoostersTest, BoosterLessonShowsItsSecondStepOnTheFirstPress) {
    // The lesson's level, the press that answers it and the button it points at. The button is a
    // pointer to a member because the bar is created anew for each case.
    struct Case {
        int level;
        void (*click)(Booster&);
        Ref<GameObject> Booster::*button;
    };
    const Case cases[] = {
        {7, [](Booster& b) { b.SingleBoosterClick(); }, &Booster::singleBooster},
        {12, [](Booster& b) { b.RowBoosterClick(); }, &Booster::rowBooster},
        {15, [](Booster& b) { b.ColumnBoosterClick(); }, &Booster::columnBooster},
        {18, [](Booster& b) { b.RainbowBoosterClick(); }, &Booster::rainbowBooster},
        {25, [](Booster& b) { b.OvenBoosterClick(); }, &Booster::ovenBooster},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetUp();
        Fixture f;
        f.rows = {"KKKK", "bgpo", "gopb", "obgp"};
        Open(f, c.level);
        NewHelpController* help = NewHelpController::instance.get();  // the play scene's own
        ASSERT_TRUE(help);
        GameObject* helpObject = help->gameObject();
        // The group and pointer are replaced by the test's own, so their parent and visibility can
        // be followed.
        help->UIHelpGroup = GameObject::Create("UIHelpGroup", helpObject);
        GameObject* pointer = GameObject::Create("Pointer");
        help->objUIHandGuide = pointer;
        // The lesson is put at step 1 before the bar is added, because the bar moves the guide
        // among its buttons when it starts.
        help->bIsHelp = true;
        help->step = 1;
        AddBar();
        GameObject* button = (bar->*c.button).get();
        EXPECT_EQ(help->UIHelpGroup->parent(), bar->gameObject()) << "the guide is drawn among the buttons";
        // The guide sits directly before its button, so the button is drawn over it.
        EXPECT_EQ(help->UIHelpGroup->transform()->GetSiblingIndex() + 1, button->transform()->GetSiblingIndex());

        c.click(*bar);
        EXPECT_FALSE(pointer->activeSelf()) << "the first step's pointer is hidden";
        EXPECT_EQ(help->step, 2);
        ASSERT_TRUE(help->current);
        EXPECT_EQ(help->current->name, "Level " + std::to_string(c.level) + " Step 2");
        EXPECT_EQ(help->current->parent(), help->UIHelpGroup.get());

        // Disarming is a second press at step 2: no second card.
        GameObject* card = help->current.get();
        // The step is already 2, so this press must only disarm. The same card and a single child
        // show that the lesson did not advance again.
        c.click(*bar);
        EXPECT_EQ(help->current.get(), card);
        EXPECT_EQ(help->UIHelpGroup->childCount(), 1);
        ::Destroy(helpObject);
        // Lets the destruction of the help object finish before the next case sets up its scene.
        Engine::StepFrames(1);
    }
}
