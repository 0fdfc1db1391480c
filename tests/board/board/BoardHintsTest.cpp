// Hints: the search for a move, its display, the hint button, and the recolouring of a board
// without any move.
#include "board/board/BoardTestSupport.h"

#include <algorithm>
#include <set>

#include "data/GameData.h"
#include "data/PlayerUserInfor.h"
#include "platform/sys/Files.h"
#include "platform/sys/Prefs.h"
#include "platform/sys/SysTestSupport.h"
#include "platform/ui/Text.h"
#include "screens/UILosePopup.h"
#include "support/RecordLink.h"
#include "screens/NewHelpController.h"
#include "screens/PopupOpener.h"

using namespace boardtest;

// Runs the board's hint code on small hand-written levels. A test writes its pieces as rows of
// letters, opens the level, steps the engine until the board rests or starts recolouring, then
// reads the hint list, the glows, the hint count and the popup requests straight from the board.
// The fixture state is shared by all cases of one test, so tests that loop over cases build it
// anew for each of them.
class BoardHintsTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // Hints are switched on before a test opens its board, as the search and the recolouring
        // both hang on this flag. HintsOffMeansNoSearchAndNoRecolouring turns it off again.
        registry->showHint = true;
    }
    // Gives the hint pieces as a set, so a comparison ignores the order in which the search listed
    // them. Where the order matters, the test reads hintItems itself.
    std::set<Item*> Hinted() const {
        std::set<Item*> out;
        for (const Ref<Item>& h : board()->hintItems) out.insert(h.get());
        return out;
    }
    // A board without a move starts recolouring the moment it opens, so it never rests in waiting.
    void OpenWithoutMove(const Fixture& f) {
        // ASSERT macros return from the function they stand in, so a failure here ends this helper
        // and not the test that called it.
        ASSERT_TRUE(loader->LoadLevelText(LevelJson(f), "fixture")) << loader->lastError();
        // The number shows up again in the Prefs key REVIVE_LEVEL_100, which
        // ContinueIsOfferedOnlyWhereItCanHelp reads.
        loader->level = 100;
        SceneManager::LoadScene(kPlaySceneName);
        ASSERT_TRUE(Engine::StepUntil(
            [] { return Board::Instance && Board::Instance->state == GAME_STATE::NO_MATCHES_REGENERATING; }, 12));
    }
    // A glow template, so the display has something to put on the pieces.
    void GiveGlow() {
        // Needs an open board, since the template is stored on it. The template itself stays
        // inactive; the tests count the glows in EffHintList instead.
        GameObject* glow = GameObject::Create("HintGlow");
        glow->SetActive(false);
        board()->objEffHint = glow;
    }
};

TEST_F(BoardHintsTest, FindsTheOnlyMove) {
    Fixture f;
    // The o in the top right corner matters: with a g there, the green that the swap sends to
    // (1,3) would stand between two greens and line up column 3 as well.
    f.rows = {"gopo", "bbgb", "gopg"};  // only (1,3) into (1,2) lines up three blues
    Open(f);
    ASSERT_TRUE(WaitIdle());
    // A hint names the piece to move and the two it joins. The green in (1,2), which merely gives
    // way, is not part of it.
    EXPECT_EQ(Hinted(), (std::set<Item*>{piece(1, 0), piece(1, 1), piece(1, 3)}));
    EXPECT_EQ(board()->checkHintCall, 0);
    EXPECT_EQ(board()->noMatchesPopup->openRequests, 0);
}

TEST_F(BoardHintsTest, MiddleMoverBetweenTwoPartners) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::pair<int, int> mover, a, b;
    };
    // In the first case the blue at (2,1) moves up between the blues at (1,0) and (1,2). In the
    // second the blue at (1,0) moves right between those at (0,1) and (2,1). The mover fills the
    // middle of the line here, not one of its ends.
    const Case cases[] = {
        {"into a row from below", {"gopg", "bobg", "gbpo"}, {2, 1}, {1, 0}, {1, 2}},
        {"into a column from the side", {"gbop", "bpgo", "gbpg"}, {1, 0}, {0, 1}, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.rows = c.rows;
        Open(f);
        ASSERT_TRUE(WaitIdle());
        // The resting board has already run its own search. Emptying the list makes sure that what
        // is compared below comes from this direct call.
        board()->hintItems.clear();
        ASSERT_TRUE(board()->GetHintByColor());
        EXPECT_EQ(Hinted(), (std::set<Item*>{piece(c.mover.first, c.mover.second), piece(c.a.first, c.a.second),
                                             piece(c.b.first, c.b.second)}));
        // Each case gets a fresh scene. The SetUp after the last case also leaves something for
        // the TearDown that the test framework runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(BoardHintsTest, RainbowThenBreakerPairComeBeforeColours) {
    struct Case {
        const char* name;
        std::map<int, ITEM_TYPE> items;
        std::vector<std::pair<int, int>> expected;  // in list order
    };
    // The letters alone hold a colour move: (1,3) into (1,2).
    const Case cases[] = {
        {"two breakers side by side", {{8, ITEM_TYPE::COOKIE_2_ROW_BREAKER}, {9, ITEM_TYPE::COOKIE_3_BOMB_BREAKER}},
         {{2, 1}, {2, 0}}},
        {"rainbow beats breakers",
         {{8, ITEM_TYPE::COOKIE_2_ROW_BREAKER}, {9, ITEM_TYPE::COOKIE_3_BOMB_BREAKER}, {11, ITEM_TYPE::COOKIE_RAINBOW}},
         {{2, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.rows = {"gopg", "bbgb", "gopo"};
        f.items = c.items;
        Open(f);
        ASSERT_TRUE(WaitIdle());
        // The size has to match before the loop indexes hintItems; otherwise a short list would be
        // read past its end.
        ASSERT_EQ(board()->hintItems.size(), c.expected.size());
        for (size_t k = 0; k < c.expected.size(); ++k)
            EXPECT_EQ(board()->hintItems[k].get(), piece(c.expected[k].first, c.expected[k].second)) << k;
        TearDown();
        SetUp();
    }
}

TEST_F(BoardHintsTest, ShuffleKeepsEveryElement) {
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> sorted = list;
    // One shuffle may rightly return the order it was given, so a change is asked for once in five
    // rounds and not in every round.
    bool moved = false;
    for (int n = 0; n < 5; ++n) {
        Board::Shuffle(list);
        std::vector<int> copy = list;
        std::sort(copy.begin(), copy.end());
        // Equal sorted copies prove that no element was lost or doubled, whatever the order.
        EXPECT_EQ(copy, sorted);
        moved = moved || list != sorted;
    }
    EXPECT_TRUE(moved);
    std::vector<int> empty;
    // An empty list must come back empty, without any element being touched.
    Board::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
}

TEST_F(BoardHintsTest, HintButtonSpendsFreeHintsThenOpensThePanel) {
    Fixture f;
    f.rows = {"gopg", "bbgb", "gopg"};
    Open(f);
    ASSERT_TRUE(WaitIdle());
    GiveGlow();
    GameObject* panel = GameObject::Create("HintGroup");
    // The panel starts closed, so that finding it active later proves the press opened it.
    panel->SetActive(false);
    board()->objHintGroup = panel;
    GameObject* label = GameObject::Create("HintTime");
    board()->txHintTime = label->AddComponent<Text>();

    EXPECT_EQ(board()->hintCount(), 2);
    board()->OnClick_ShowHint();
    Engine::StepFrames(2);
    EXPECT_EQ(board()->hintCount(), 1);
    EXPECT_EQ(board()->txHintTime->text, "1");
    EXPECT_EQ(board()->EffHintList.size(), 3u) << "a glow on each hint piece";
    board()->OnClick_ShowHint();  // within 2 s: nothing
    Engine::StepFrames(2);
    EXPECT_EQ(board()->hintCount(), 1);

    // Just over the 2 s in which a further press is ignored. The same wait after the next press
    // keeps the third one from being swallowed too.
    Engine::StepSeconds(2.1f);
    board()->OnClick_ShowHint();
    Engine::StepSeconds(2.1f);
    EXPECT_EQ(board()->hintCount(), 0);
    // Spending the last hint does not open the panel. It takes one more press, made with the count
    // already at 0, and that press leaves the count at 0.
    EXPECT_FALSE(panel->activeSelf());
    board()->OnClick_ShowHint();
    Engine::StepFrames(2);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(board()->hintCount(), 0);

    board()->SetRewardHintTime();
    EXPECT_EQ(board()->hintCount(), 10);
    EXPECT_EQ(board()->txHintTime->text, "10");
}

TEST_F(BoardHintsTest, PressDuringATurnCostsNothing) {
    Fixture f;
    // The row of rock candy pushes the usual board down by one, so the blue that completes the
    // line starts at (2,3) and not at (1,3).
    f.rows = {"KKKK", "gopg", "bbgb", "gopg"};
    Open(f);
    ASSERT_TRUE(WaitIdle());
    DragLeft(2, 3);
    // Stops in the middle of the turn, while pieces are still being destroyed, because the press
    // has to arrive before the board rests again.
    ASSERT_TRUE(Engine::StepUntil([&] { return board()->destroyingItems > 0; }, 2));
    board()->OnClick_ShowHint();
    Engine::StepFrames(1);
    EXPECT_EQ(board()->hintCount(), 2);
    EXPECT_EQ(board()->checkHintPress, 0) << "the button stays usable";
}

TEST_F(BoardHintsTest, SwapBackShowsTheHint) {
    Fixture f;
    f.rows = {"gopg", "bbgb", "gopg"};
    Open(f);
    ASSERT_TRUE(WaitIdle());
    GiveGlow();
    // The swap would give "bopg" over "gbgb", with blue, green, green in column 0. Nothing reaches
    // three in a line, so the pieces return and the hint appears without a press.
    DragDown(0, 0);  // green with blue: no line, comes back
    ASSERT_TRUE(Engine::StepUntil([&] { return !board()->EffHintList.empty(); }, 3));
    EXPECT_EQ(board()->EffHintList.size(), 3u);
    for (const Ref<GameObject>& glow : board()->EffHintList) {
        ASSERT_TRUE(glow);
        // A glow is a child of the piece it marks, so its parent leads back to the item that must
        // be among the hint pieces.
        Item* on = glow->transform()->parent()->gameObject()->GetComponent<Item>();
        EXPECT_TRUE(Hinted().count(on));
    }
    EXPECT_EQ(board()->hintCount(), 2) << "a swap back costs no hint";
    // Hiding drops the hint pieces together with their glows, so a later display needs a new
    // search.
    board()->HideHint();
    EXPECT_TRUE(board()->hintItems.empty());
    EXPECT_TRUE(board()->EffHintList.empty());
}

TEST_F(BoardHintsTest, HintsOffMeansNoSearchAndNoRecolouring) {
    // Has to come before Open: with the flag on, this very board would start recolouring as soon
    // as it opened.
    registry->showHint = false;
    Fixture f;
    f.rows = {"gopb", "bgop", "pbgo", "gopb"};  // no move at all
    Open(f);
    ASSERT_TRUE(WaitIdle());
    Engine::StepSeconds(4);
    EXPECT_TRUE(board()->hintItems.empty());
    EXPECT_EQ(board()->noMatchesPopup->openRequests, 0);
    // Two opposite corners still hold the g and the b they were written with, which shows that the
    // pieces kept their colours through the wait.
    EXPECT_EQ(kind(0, 0), ITEM_TYPE::COOKIE_2);
    EXPECT_EQ(kind(3, 3), ITEM_TYPE::COOKIE_1);
    board()->OnClick_ShowHint();
    Engine::StepFrames(2);
    EXPECT_TRUE(board()->EffHintList.empty());
}

TEST_F(BoardHintsTest, BoardWithoutAMoveIsRecoloured) {
    Fixture f;
    f.rows = {"gopb", "bgop", "pbgo", "gopb"};
    OpenWithoutMove(f);
    // Read while the board is still in place. The later checks measure the slide out and the
    // return against this position.
    Vec3 home = board()->transform()->position();
    EXPECT_TRUE(board()->lockSwap);
    EXPECT_EQ(board()->noMatchesPopup->openRequests, 1);
    EXPECT_EQ(Heard("PopupNoMatchesAudio"), 1);
    Engine::StepSeconds(1.8f);
    EXPECT_LT(board()->transform()->position().x, home.x - 1) << "slid out of view";
    ASSERT_TRUE(WaitIdle());
    EXPECT_NEAR(board()->transform()->position().x, home.x, 0.01f);
    // The search during the recolouring may have left its own result, so the list is emptied
    // before asking again whether a move exists.
    board()->hintItems.clear();
    EXPECT_TRUE(board()->GetHintByColor()) << "a move exists after the recolouring";
    EXPECT_TRUE(board()->GetMatches(FIND_DIRECTION::NONE, 3).empty()) << "the cascade cleared any line";
}

// The swap refuses a rainbow with a marshmallow, so the search does not count it as a move.
TEST_F(BoardHintsTest, RainbowBesideOnlyAMarshmallowIsNoMoveAndTheBoardIsRecoloured) {
    Fixture f;
    f.rows = {"gopb", "bgop", "pbgo", "gopb"};
    // The rainbow sits in corner cell 0, whose only neighbours are 1 to the right and 4 below.
    // With a marshmallow in both, every swap of the rainbow is a refused one.
    f.items = {{0, ITEM_TYPE::COOKIE_RAINBOW}, {1, ITEM_TYPE::MARSHMALLOW}, {4, ITEM_TYPE::MARSHMALLOW}};
    OpenWithoutMove(f);
    EXPECT_EQ(board()->noMatchesPopup->openRequests, 1);
}

TEST_F(BoardHintsTest, BoardThatNoRecolouringCanHelpIsKeptAndTheLevelIsLost) {
    Fixture f;
    f.rows = {"KbKK", "KgKK", "KKKK"};  // two cookies can never make a line
    OpenWithoutMove(f);
    ASSERT_TRUE(Engine::StepUntil([&] { return board()->losePopup->openRequests > 0; }, 15))
        << "the recolouring gave up and the level ended";
    // Keeps running after the loss, so that a second popup request or a second jingle would be
    // caught by the counts below.
    Engine::StepSeconds(3);
    auto loseJingles = [] {
        const auto& heard = AudioManager::instance->requested;
        return std::count(heard.begin(), heard.end(), "PopupLoseAudio");
    };
    EXPECT_EQ(board()->state, GAME_STATE::OPENING_POPUP);
    EXPECT_EQ(board()->losePopup->openRequests, 1);
    EXPECT_EQ(loseJingles(), 1);
    EXPECT_EQ(board()->noMatchesPopup->openRequests, 1);
    EXPECT_EQ(board()->checkHintCall, 0);
    // The recolouring locks swaps while it runs, and giving up must release that lock just as
    // success does.
    EXPECT_FALSE(board()->lockSwap);
    EXPECT_EQ(board()->moveLeft, 20) << "no move was spent";
    EXPECT_NEAR(board()->transform()->position().x, 0, 0.01f) << "the board slid back before the end";
    // The check asks for a cookie and not for its colour, since the recolouring may have changed
    // that before it gave up. Rock candy keeps its kind.
    EXPECT_TRUE(ItemKind::IsCookie(kind(0, 1)));
    EXPECT_TRUE(ItemKind::IsCookie(kind(1, 1)));
    EXPECT_EQ(kind(0, 0), ITEM_TYPE::ROCK_CANDY_6);

}

// A loss on a board that no recolouring can help offers no continue: five more moves on the same
// board would end the level again at once, the coins or the ad spent for nothing. A loss by running
// out of moves still offers it.
TEST_F(BoardHintsTest, ContinueIsOfferedOnlyWhereItCanHelp) {
    constexpr const char* kLose = "CanvasUIPopup/LosePopup(Clone)";
    // A missing object counts as hidden, and so does one whose parent is inactive.
    auto shown = [&](const char* path) {
        GameObject* go = GameObject::Find(std::string(kLose) + "/" + path);
        return go && go->activeInHierarchy();
    };
    struct Case {
        const char* what;
        bool noMove;
    };
    for (Case c : {Case{"the moves ran out", false}, Case{"no move can be made", true}}) {
        SCOPED_TRACE(c.what);
        // Each case gets its own empty data folder, and the reload makes Prefs forget what the
        // last case stored. Otherwise a continue bought in one case would still be on record in
        // the next.
        systest::TempDir data;
        Files::SetDataFolder(data.path());
        Prefs::Reload();
        SetUp();
        registry->keepPlayingCost = 90;
        PlayerUserInfor me;
        me.iCoin = 1000;
        RecordLink link;
        link.record = &me;
        // The link points at locals of this loop pass, so it is set back to null before they go
        // out of scope.
        GameData::link = &link;
        Fixture f;
        if (c.noMove) {
            f.rows = {"KbKK", "KgKK", "KKKK"};
            OpenWithoutMove(f);
            ASSERT_TRUE(Engine::StepUntil([&] { return board()->losePopup->openRequests > 0; }, 15));
        } else {
            f.rows = {"gopo", "bbgb", "gopg"};
            Open(f);
            ASSERT_TRUE(WaitIdle());
            // Stages a loss by hand: no moves left, the popup state set, and the popup asked for
            // directly. The board itself still holds a move, so a continue is worth something.
            board()->moveLeft = 0;
            board()->state = GAME_STATE::OPENING_POPUP;
            board()->losePopup->OpenPopup(false);
        }
        Engine::StepSeconds(0.5f);
        GameObject* popup = GameObject::Find(kLose);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(board()->ContinueCanHelp(), !c.noMove);
        EXPECT_EQ(shown("Panel/BtnKeep"), !c.noMove);
        EXPECT_EQ(shown("Panel/BtnReviveVideo"), !c.noMove);
        EXPECT_TRUE(shown("Panel/BtnReplay")) << "the other ways out stay";
        EXPECT_TRUE(shown("Panel/BtnSkip"));
        const int movesBefore = board()->moveLeft;

        // Even a press that reaches the handler buys nothing where nothing can be bought.
        popup->GetComponent<UILosePopup>()->KeepButtonClick();
        Engine::StepSeconds(3);
        // With a cost of 90, a continue takes 1000 coins down to 910. Where none is offered, the
        // full 1000 must remain.
        EXPECT_EQ(me.iCoin, c.noMove ? 1000 : 910);
        // The default of 1 is what an unused level reads; one continue makes it 2.
        EXPECT_EQ(Prefs::GetInt("REVIVE_LEVEL_100", 1), c.noMove ? 1 : 2);
        EXPECT_EQ(board()->moveLeft, c.noMove ? movesBefore : 5);
        EXPECT_EQ(board()->losePopup->openRequests, 1) << "the level did not end a second time";
        EXPECT_EQ(board()->state, c.noMove ? GAME_STATE::OPENING_POPUP : GAME_STATE::WAITING_USER_SWAP);
        GameData::link = nullptr;
        Engine::ResetForTests();
        // The override is dropped while the temporary folder still exists, and the reload then
        // takes Prefs off its contents.
        Files::ClearDataFolderOverride();
        Prefs::Reload();
    }
}

TEST_F(BoardHintsTest, HintButtonClicksAndEndsOnlyTheHintLesson) {
    struct Case {
        int level, step;
        bool ends;
    };
    // Just one pair ends the lesson: level 6 at step 1. The other two each change one half of it,
    // to show that both the level and the step are checked.
    const Case cases[] = {{6, 1, true}, {6, 0, false}, {7, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level * 10 + c.step);
        SetUp();
        Fixture f;
        f.rows = {"gopo", "bbgb", "gopg"};
        Open(f, c.level);
        NewHelpController* help = NewHelpController::instance.get();  // the play scene's own
        ASSERT_TRUE(help);
        // The lesson is put into its running state by hand after the level is open, so that the
        // press finds it at exactly the step under test.
        help->gameObject()->SetActive(true);
        help->bIsHelp = true;
        help->step = c.step;
        // Forgets the sounds asked for while the level opened, so the single click counted below
        // belongs to this press.
        AudioManager::instance->requested.clear();
        board()->OnClick_ShowHint();
        EXPECT_EQ(Heard("ButtonClickAudio"), 1);
        EXPECT_EQ(help->gameObject()->activeSelf(), !c.ends);
        EXPECT_EQ(help->bIsHelp, !c.ends);
        EXPECT_EQ(board()->hintCount(), 1) << "the press spends a hint either way";
        // Outlasts the 2 s in which another press would be ignored.
        Engine::StepSeconds(2.5f);
    }
}
