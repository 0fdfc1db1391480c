// The end of a level: the bonus sweep and its skip, stars, the first-clear coin bonus, the best
// score saved through the progress access point, the win and lose popups and the rate rule.
#include "board/board/BoardTestSupport.h"

#include <memory>
#include <utility>

#include "data/GameData.h"
#include "data/GameDataLink.h"
#include "data/PlayerUserInfor.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/sys/Files.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/sys/Prefs.h"
#include "platform/sys/SysTestSupport.h"
#include "platform/sys/FakeDevice.h"
#include "screens/CanvasGuiController.h"
#include "screens/ComboActionController.h"
#include "screens/NewHelpController.h"
#include "screens/PopupOpener.h"
#include "screens/UITop.h"
#include "services/AdmobManager.h"
#include "support/RecordLink.h"

using namespace boardtest;

namespace {

// A line of three blues by dragging (1, 2) down meets the one target.
Fixture OneLineToWin(int moves) {
    // Dragging (1, 2) down swaps its g with the b below, so row 1 turns from b b g p into b b b p.
    // That clears three cookies of colour 1, exactly the amount in the target, and the K row on
    // top is left out of the match.
    Fixture f;
    f.rows = {"KKKK", "bbgp", "pobo"};
    f.targets[0] = {TARGET_TYPE::COOKIE, 3, 1};
    f.moves = moves;
    return f;
}

}  // namespace

// Gives each test known star bonuses and a known purse, so the coins at the end tell which star
// was paid. Several tests call SetUp again inside a loop to start each case afresh.
class BoardEndLevelTest : public RecordedBoardTest {
protected:
    void SetUp() override {
        RecordedBoardTest::SetUp();
        // The three bonuses differ, so a purse of 100 that ends at 120 can only mean the second
        // star was paid once.
        registry->bonus1Star = 10;
        registry->bonus2Star = 20;
        registry->bonus3Star = 30;
        me->iCoin = 100;
    }

    // Steps the engine until the win popup has been asked for at least once, and returns false if
    // the limit passes first. The long default leaves room for a whole sweep; a test that skips
    // the sweep passes a shorter limit.
    bool WaitWinPopup(float seconds = 60) {
        return Engine::StepUntil([this] { return board()->winPopup->openRequests > 0; }, seconds);
    }
};

// Of the five moves, the winning swap spends one and the sweep spends the other four. That is why
// four star bursts are expected but five decreases of the moves label.
TEST_F(BoardEndLevelTest, WinWithMovesLeftSweepsThemAndSavesTheResultOnce) {
    Board* b = Open(OneLineToWin(5), 12);
    // Sounds requested while the level opened are dropped, so the counts below belong to this turn
    // alone.
    AudioManager::instance->requested.clear();
    DragDown(1, 2);
    ASSERT_TRUE(Engine::StepUntil([&] { return b->state == GAME_STATE::PRE_WIN_AUTO_PLAYING; }, 10));
    EXPECT_EQ(b->completedPopup->openRequests, 1);
    // The sound record keeps only the recent requests, so the stars' bursts are counted before
    // the specials go off: one per move left after the winning swap.
    ASSERT_TRUE(Engine::StepUntil([&] { return b->moveLeft == 0; }, 10));
    // The move counter reaches zero before the last star has landed, so its burst needs this short
    // wait to be counted.
    Engine::StepSeconds(0.3f);
    EXPECT_EQ(Heard("CookieBurstAudioBonus"), 4) << "one burst as each star lands";
    EXPECT_EQ(Heard("PopupCompletedAudio"), 1);
    ASSERT_TRUE(WaitWinPopup());

    EXPECT_EQ(b->state, GAME_STATE::OPENING_POPUP);
    EXPECT_EQ(b->moveLeft, 0) << "every move left became a marked cookie";
    EXPECT_EQ(b->UITop->decreaseCalls, 5);
    EXPECT_EQ(Heard("PopupWinAudio"), 1);
    EXPECT_GT(b->score, 60) << "the sweep scores beyond the one line of three";
    EXPECT_TRUE(b->GetAllSpecialItems().empty()) << "every special piece was fired";
    // The sweep's total is not fixed in advance, so the expected star is worked out from the score
    // reached: 240, for example, gives two stars and a purse of 100 + 20 = 120.
    int expectedStar = b->score < 100 ? 0 : b->score < 200 ? 1 : b->score < 300 ? 2 : 3;
    EXPECT_EQ(b->star, expectedStar);
    // With zero stars no bonus is paid and no mark is set, so the coin and mark checks below hold
    // only from one star up.
    ASSERT_GE(b->star, 1);
    const int bonus[] = {0, 10, 20, 30};
    EXPECT_EQ(me->iCoin, 100 + bonus[b->star]);
    // Status 0 stands for a bonus paid by this save. The repeated save further down turns it into
    // 1, because the level's mark is already set by then.
    EXPECT_EQ(b->m_iBonusStatus, 0);
    EXPECT_EQ(me->get_BonusStatus(12), 1);
    EXPECT_EQ(GameData::GetLevelScore(12), b->score);
    EXPECT_EQ(GameData::GetLevelStar(12), b->star);
    ASSERT_EQ(link.pushes.size(), 1u);
    EXPECT_EQ(link.pushes[0], std::make_pair(12, b->score));
    EXPECT_EQ(b->winPopup->openRequests, 1);

    // A second save of the same result pays nothing and pushes nothing.
    b->SaveLevelInfo(false);
    // The purse is compared with the same sum as before: a bonus paid twice would show here as a
    // second addition.
    EXPECT_EQ(me->iCoin, 100 + bonus[b->star]);
    EXPECT_EQ(b->m_iBonusStatus, 1);
    EXPECT_EQ(link.pushes.size(), 1u);
}

// The single move is spent by the swap, so the level ends at once, either with its target met or
// not. Both cases make the same line of three blues and differ only in the target.
TEST_F(BoardEndLevelTest, EndOfTheLastMove) {
    struct Case {
        const char* name;
        bool targetMet;
    };
    for (const Case& c : {Case{"win", true}, Case{"lose", false}}) {
        SCOPED_TRACE(c.name);
        Fixture f = OneLineToWin(1);
        // Nine cookies of colour 2 cannot come from one line of three blues, so the same swap now
        // loses.
        if (!c.targetMet) f.targets[0] = {TARGET_TYPE::COOKIE, 9, 2};
        Board* b = Open(f, 12);
        DragDown(1, 2);
        ASSERT_TRUE(Engine::StepUntil([&] { return b->state == GAME_STATE::OPENING_POPUP; }, 10));
        // The popup counts are read some seconds after the state change, so a popup that opens
        // late, or a wrong second one, is counted too.
        Engine::StepSeconds(3);
        EXPECT_EQ(b->completedPopup->openRequests, 0) << "no sweep without moves left";
        EXPECT_EQ(b->winPopup->openRequests, c.targetMet ? 1 : 0);
        EXPECT_EQ(b->losePopup->openRequests, c.targetMet ? 0 : 1);
        EXPECT_GT(b->score, 0);
        // A lost level has a score on the board but stores none and pushes none, so the record
        // stays at 0.
        EXPECT_EQ(GameData::GetLevelScore(12), c.targetMet ? b->score : 0);
        EXPECT_EQ(link.pushes.size(), c.targetMet ? 1u : 0u);
        EXPECT_EQ(b->state, GAME_STATE::OPENING_POPUP);
        // The losing case expects no push at all, so the winning case's push must be gone before
        // it runs.
        link.pushes.clear();
        SetUp();
    }
}

// Twelve moves meet seven plain cookies: the sweep marks seven, lowers the label seven times and
// leaves 12 - 7 = 5 moves. The skip score still counts all twelve, 40 + 200 * 12 = 2440.
TEST_F(BoardEndLevelTest, SweepWithFewerCookiesThanMovesMarksThemAllAndTheSkipCountsEveryMove) {
    Fixture f;
    f.rows = {"KKKK", "bgob", "gbKK", "KoKK"};  // seven plain cookies, no line
    f.items[14] = ITEM_TYPE::COOKIE_2_COLUMN_BREAKER;  // a breaker pair keeps a move on the board
    f.items[15] = ITEM_TYPE::COOKIE_3_ROW_BREAKER;
    f.targets[0] = {TARGET_TYPE::COOKIE, 1, 5};
    Board* b = Open(f, 12);
    b->Crack_SetMove(12);
    // The score is set before the sweep starts because the skip score is built on the score at
    // that moment.
    b->score = 40;
    b->CrackToWin(true, 5);
    ASSERT_TRUE(WaitWinPopup());
    EXPECT_EQ(b->moveLeft, 5);
    EXPECT_EQ(b->UITop->decreaseCalls, 7);
    EXPECT_EQ(b->m_iLevelScoreIfSkip, 40 + 200 * 12);
}

TEST_F(BoardEndLevelTest, TapToSkipEndsTheSweepWithTheSkipScore) {
    Board* b = Open(OneLineToWin(6), 12);
    DragDown(1, 2);
    ASSERT_TRUE(Engine::StepUntil([&] { return b->completedPopup->openRequests > 0; }, 10));
    // Taken as the completed popup opens, before the sweep adds points, so it is the base of the
    // skip score.
    const int scoreAtStart = b->score;
    ASSERT_EQ(b->moveLeft, 5);
    // The first decrease belongs to the winning swap and the second to the sweep, so waiting for
    // two makes sure the skip arrives while the sweep is running.
    ASSERT_TRUE(Engine::StepUntil([&] { return b->UITop->decreaseCalls >= 2; }, 15));
    // The clip needs a name here, as Heard looks requests up by name.
    NameClip(&AudioManager::UIPopupWin, "UIPopupWin");
    AudioManager::instance->requested.clear();
    // The flag is set directly in place of a tap on the screen.
    b->m_bSkipedLevelCompleteProgress = true;
    ASSERT_TRUE(WaitWinPopup(10));
    EXPECT_EQ(Heard("UIPopupWin"), 1) << "the skip plays the win clip itself";
    EXPECT_EQ(Heard("PopupWinAudio"), 0);
    EXPECT_EQ(b->score, b->m_iLevelScoreIfSkip);
    EXPECT_EQ(b->score, scoreAtStart + 200 * 5) << "200 for each move left when the sweep began";
    // Five moves at 200 give at least 1000 points, well past the 300 of the third star.
    EXPECT_EQ(b->star, 3);
    EXPECT_EQ(GameData::GetLevelScore(12), b->score);
    // The star bar takes a moment to fill after the popup opens, so it is read after a short wait.
    Engine::StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(b->UITop->progess->fillAmount(), 1) << "the star bar agrees with the popup's three stars";
    for (int s = 1; s <= 3; ++s) EXPECT_TRUE(b->UITop->greeted(s)) << "star " << s;
    // Pieces or routines left over from the cut sweep get five seconds in which a late score or a
    // second popup would show.
    Engine::StepSeconds(5);
    EXPECT_EQ(b->winPopup->openRequests, 1) << "the skipped sweep opens no second win popup";
    EXPECT_EQ(b->score, scoreAtStart + 200 * 5) << "nothing scores after the skip";
}

// Each row saves one score over a stored result and checks what changes. The star follows the new
// score even when the stored best is higher: 150 over a stored 400 gives one star, yet 400 stays
// in the record.
TEST_F(BoardEndLevelTest, ResultStarsBonusAndBestScore) {
    struct Case {
        const char* name;
        int score;
        int stored;
        bool markSet;
        bool lose;
        int star;
        int coins;
        // -1 means the save left the status as it was seeded (no star), 0 that the bonus was paid,
        // 1 that it was withheld, because the mark was set or the level was skipped.
        int bonusStatus;
        int savedScore;
        bool markAfter;
    };
    const Case cases[] = {
        {"one below the first star", 99, 0, false, false, 0, 100, -1, 99, false},
        {"exactly the first star", 100, 0, false, false, 1, 110, 0, 100, true},
        {"exactly the second star", 200, 0, false, false, 2, 120, 0, 200, true},
        {"the third star", 350, 0, false, false, 3, 130, 0, 350, true},
        {"replay below the best", 150, 400, true, false, 1, 100, 1, 400, true},
        {"replay above the best", 500, 400, true, false, 3, 100, 1, 500, true},
        {"equal score keeps the stored result", 400, 400, true, false, 3, 100, 1, 400, true},
        {"skipped level pays no bonus", 250, 0, false, true, 2, 100, 1, 250, false},
    };
    Board* b = Open(OneLineToWin(5), 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replacing the record destroys the previous one, so link.record has to be pointed at the
        // new one before SaveLevelInfo runs.
        me = std::make_unique<PlayerUserInfor>();
        me->iCoin = 100;
        // The arrays count from zero, so level 30 is slot 29, while get_BonusStatus takes the
        // level number itself.
        me->arrLevelScore[29] = c.stored;
        me->arrStar[29] = c.stored ? 3 : 0;
        me->arrBonusMark[29] = c.markSet ? 1 : 0;
        link.record = me.get();
        // A value the save does not produce itself, so a save that leaves the status untouched can
        // be told from one that writes 0 or 1.
        b->m_iBonusStatus = -1;
        b->score = c.score;
        b->SaveLevelInfo(c.lose);
        EXPECT_EQ(b->star, c.star);
        EXPECT_EQ(me->iCoin, c.coins);
        EXPECT_EQ(b->m_iBonusStatus, c.bonusStatus);
        EXPECT_EQ(me->arrLevelScore[29], c.savedScore);
        EXPECT_EQ(me->get_BonusStatus(30) != 0, c.markAfter);
    }
    // Zero stars left the mark unset, so a later win with stars still pays.
    me = std::make_unique<PlayerUserInfor>();
    // From an empty purse, 99 points pay nothing and 120 points then pay the first star's 10. Had
    // the first save set the mark, the purse would still be 0.
    me->iCoin = 0;
    link.record = me.get();
    b->score = 99;
    b->SaveLevelInfo(false);
    b->score = 120;
    b->SaveLevelInfo(false);
    EXPECT_EQ(me->iCoin, 10);
    EXPECT_EQ(b->m_iBonusStatus, 0);
}

// The star is still worked out from the score, 500 giving three, but the purse, the record and the
// pushes stay as they were.
TEST_F(BoardEndLevelTest, DebugLevelSavesAndPaysNothing) {
    Board* b = Open(OneLineToWin(5), 9999);
    b->score = 500;
    b->SaveLevelInfo(false);
    EXPECT_EQ(b->star, 3);
    EXPECT_EQ(me->iCoin, 100);
    EXPECT_EQ(b->m_iBonusStatus, 1);
    EXPECT_TRUE(link.pushes.empty());
    EXPECT_EQ(me->arrLevelScore[3998], 0) << "no slot of another level is touched";
}

// The count may equal the maximum of 5 but not pass it. Level 20 is accepted although 30 does not
// divide it, while 30 and 40 are refused although their loops do. Levels 60, 90 and 120 follow the
// loop, and a loop of 0 shows nothing.
TEST_F(BoardEndLevelTest, RatePromptLevelRule) {
    struct Case {
        int level;
        int rateCount;
        int loop;
        bool shown;
    };
    const Case cases[] = {
        {20, 5, 30, true},  {20, 6, 30, false}, {21, 0, 30, false}, {40, 0, 20, false}, {30, 0, 30, false},
        {60, 0, 30, true},  {90, 5, 30, true},  {120, 0, 30, true}, {61, 0, 30, false}, {60, 0, 0, false},
        {60, 6, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " count " + std::to_string(c.rateCount) + " loop " +
                     std::to_string(c.loop));
        SetUp();
        registry->iMax_RateCount = 5;
        Board* b = Open(OneLineToWin(5), c.level);
        Prefs::SetInt("RATE_COUNT", c.rateCount);
        registry->iLevelLoopShowRate = c.loop;
        EXPECT_EQ(b->IsShowRateAtLevel(), c.shown);
    }
}

// Two separate sources each grant extra moves, and each must produce its own flight and its own
// count-up of the label, with both grants used up afterwards.
TEST_F(BoardEndLevelTest, ExtraMovesFlightsFollowTheTargetPopup) {
    registry->beginFiveMoves = true;
    registry->beginGiftVideo = 1;
    GameObject* flightTemplate = GameObject::Create("Plus5Moves");
    // The template stays inactive so that it does not act as a flight itself, and it is kept
    // across the scene load, which would otherwise destroy it.
    flightTemplate->SetActive(false);
    DontDestroyOnLoad(flightTemplate);
    ASSERT_TRUE(loader->LoadLevelText(LevelJson(OneLineToWin(5)), "fixture"));
    loader->level = 12;
    // The scene is loaded step by step instead of through Open, because the template must be
    // handed to the board as soon as it exists, before the flights are made.
    SceneManager::LoadScene(kPlaySceneName);
    ASSERT_TRUE(Engine::StepUntil([] { return Board::Instance != nullptr; }, 1));
    board()->objPlus5MovesPopup = flightTemplate;
    ASSERT_TRUE(Engine::StepUntil([&] { return board()->state == GAME_STATE::WAITING_USER_SWAP; }, 10));
    // Counts the flights by their clone name among the direct children of the board's canvas;
    // without a canvas the count is 0.
    auto copies = [this] {
        int n = 0;
        Transform* top = board()->m_canvas ? board()->m_canvas->transform() : nullptr;
        for (int k = 0; top && k < top->childCount(); ++k)
            if (top->GetChild(k)->gameObject()->name == "Plus5Moves(Clone)") ++n;
        return n;
    };
    ASSERT_TRUE(Engine::StepUntil([&] { return copies() == 2; }, 1)) << "one flight for the booster, one for the gift";
    EXPECT_FALSE(registry->beginFiveMoves);
    EXPECT_EQ(registry->beginGiftVideo, 0);
    ASSERT_TRUE(Engine::StepUntil([&] { return copies() == 0; }, 5)) << "each flight is removed after it lands";
    EXPECT_EQ(board()->UITop->increaseCalls, 2) << "the moves label counts up once per flight";
}

// The play scene's own plus-five badge: it flies to the moves label and plays its landing there.
TEST_F(BoardEndLevelTest, PlusFiveBadgePlaysItsLandingWhenItReachesTheMovesLabel) {
    registry->beginFiveMoves = true;
    ASSERT_TRUE(loader->LoadLevelText(LevelJson(OneLineToWin(5)), "fixture"));
    loader->level = 12;
    SceneManager::LoadScene(kPlaySceneName);
    // Polled from the moment the scene is requested, so it has to cope with a board or a canvas
    // that does not exist yet and returns null until the copy appears.
    auto badge = [this]() -> GameObject* {
        Transform* top = board() && board()->m_canvas ? board()->m_canvas->transform() : nullptr;
        for (int k = 0; top && k < top->childCount(); ++k)
            if (top->GetChild(k)->gameObject()->name == "Plus5Moves(Clone)") return top->GetChild(k)->gameObject();
        return nullptr;
    };
    ASSERT_TRUE(Engine::StepUntil([&] { return badge() != nullptr; }, 10));
    // The Ref turns empty once the badge is destroyed. The waits below test it before touching the
    // landing, a plain pointer that goes with the badge.
    Ref<GameObject> copy(badge());
    auto* landing = copy->GetComponent<Animation>();
    ASSERT_NE(landing, nullptr) << "the badge has a landing to play";
    EXPECT_FALSE(landing->isPlaying());
    // The wait also ends if the badge vanishes without landing, and the check after it then
    // reports that at once instead of after the full limit.
    ASSERT_TRUE(Engine::StepUntil([&] { return !copy || landing->isPlaying(); }, 3));
    ASSERT_TRUE(copy);
    EXPECT_LT(Vec2::Distance(copy->transform()->position().xy(), board()->MovesLabelPosition().xy()), 0.05f)
        << "it lands first, then plays";
    ASSERT_TRUE(Engine::StepUntil([&] { return !copy; }, 3)) << "and goes after it";
}

// The guide card is hidden and the target sound played in all four cases; the banner needs the
// hub, a reachable network and no tutorial together.
TEST_F(BoardEndLevelTest, OpeningTheLevelHidesTheGuideCardAndShowsTheBannerOnlyOnlineWithoutTutorial) {
    struct Case {
        const char* name;
        bool hub, reachable, tutorial, banner;
    };
    const Case cases[] = {
        {"online", true, true, false, true},
        {"offline", true, false, false, false},
        {"tutorial", true, true, true, false},
        {"no hub", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto device = std::make_shared<FakeDevice>();
        device->reachable = c.reachable;
        Device::SetInstance(device);
        AdmobManager* hub = c.hub ? GameObject::Create("AdmobManager")->AddComponent<AdmobManager>() : nullptr;
        auto* card = GameObject::Create("CanvasGuiController")->AddComponent<CanvasGuiController>();
        ASSERT_TRUE(loader->LoadLevelText(LevelJson(OneLineToWin(5)), "fixture"));
        loader->level = 12;
        SceneManager::LoadScene(kPlaySceneName);
        Engine::StepFrames(1);
        NewHelpController* help = NewHelpController::instance.get();  // the play scene's own
        ASSERT_TRUE(help);
        // The help controller comes with the play scene, so the tutorial flag can be set only
        // after the load, and must be set before the level finishes opening and reads it.
        help->bIsHelp = c.tutorial;
        AudioManager::instance->requested.clear();
        ASSERT_TRUE(Engine::StepUntil([&] { return board()->state == GAME_STATE::WAITING_USER_SWAP; }, 10));
        EXPECT_EQ(card->hideCalls, 1);
        EXPECT_EQ(Heard("PopupTargetAudio"), 1);
        EXPECT_EQ(help->step, c.tutorial ? 1 : 0) << "the lesson's first step shows";
        // Without a hub there is no banner count to read; that case shows that the level still
        // opens.
        if (hub) {
            EXPECT_EQ(hub->bannerShows, c.banner ? 1 : 0);
        }
        // The fake device is taken out again so that it does not outlast its case.
        Device::SetInstance(nullptr);
    }
}

// Values 0 to 4 play a combo animation and 5 to 7 open a popup. Clips are shared between the two
// kinds: 2 and 5 both play combo_great, so the clip alone does not tell which was shown.
TEST_F(BoardEndLevelTest, EachEncouragementPlaysItsAnimationOrPopupWithItsClip) {
    struct Case {
        int r;
        int combo;  // -1: a popup instead
        const char* clip;
        const char* popup;
    };
    const Case cases[] = {
        {0, 0, "combo_cool", nullptr},        {1, 1, "combo_good", nullptr},
        {2, 2, "combo_great", nullptr},       {3, 3, "combo_exellent", nullptr},
        {4, 4, "combo_perfect", nullptr},     {5, -1, "combo_great", "great"},
        {6, -1, "combo_exellent", "excellent"}, {7, -1, "combo_amazing", "amazing"},
    };
    Board* b = Open(OneLineToWin(5), 12);
    auto* combos = GameObject::Create("ComboAction")->AddComponent<ComboActionController>();
    b->scriptComboAction = combos;
    NameClip(&AudioManager::combo_cool, "combo_cool");
    NameClip(&AudioManager::combo_good, "combo_good");
    NameClip(&AudioManager::combo_great, "combo_great");
    NameClip(&AudioManager::combo_exellent, "combo_exellent");
    NameClip(&AudioManager::combo_perfect, "combo_perfect");
    NameClip(&AudioManager::combo_amazing, "combo_amazing");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        combos->played.clear();
        AudioManager::instance->requested.clear();
        // One board serves all the cases and its popup counters keep growing, so each case
        // compares the counts before and after its call.
        const int great = b->greatPopup->openRequests, excellent = b->excellentPopup->openRequests,
                  amazing = b->amazingPopup->openRequests;
        b->ShowInspiring(c.r);
        EXPECT_EQ(Heard(c.clip), 1);
        if (c.combo >= 0) {
            EXPECT_EQ(combos->played, std::vector<ComboType>{static_cast<ComboType>(c.combo)});
            EXPECT_FALSE(b->showingInspiringPopup) << "an animation leaves the flag alone";
        } else {
            EXPECT_TRUE(combos->played.empty());
            EXPECT_TRUE(b->showingInspiringPopup);
        }
        // The null test comes first because a string_view must not be built from a null pointer,
        // and the view compares the text rather than the addresses.
        EXPECT_EQ(b->greatPopup->openRequests - great, c.popup && c.popup == std::string_view("great") ? 1 : 0);
        EXPECT_EQ(b->excellentPopup->openRequests - excellent, c.popup && c.popup == std::string_view("excellent") ? 1 : 0);
        EXPECT_EQ(b->amazingPopup->openRequests - amazing, c.popup && c.popup == std::string_view("amazing") ? 1 : 0);
        // Long enough for the popup's flag to drop, so the next case starts with it cleared.
        Engine::StepSeconds(2.5f);
        EXPECT_FALSE(b->showingInspiringPopup);
    }
}

// The board's short popups leave through the popup framework: the closing state plays and the copy
// goes only after the close delay, not at the moment the board is done with it.
TEST_F(BoardEndLevelTest, ShortPopupsPlayTheirCloseAnimationBeforeTheyGo) {
    // Names what brings each popup up: two come from opening the scene, the other three from a
    // call on an open board.
    enum class Start { LevelOpening, NoMove, Completed, Great, Amazing };
    struct Case {
        const char* copy;
        const char* closeState;
        float delay;
        Start start;
    };
    const Case cases[] = {
        {"TargetPopup(Clone)", "Close", 0.5f, Start::LevelOpening},
        {"NoMatchesdPopup(Clone)", "Close", 0.5f, Start::NoMove},
        {"CompletedPopup(Clone)", "Closed", 0.7f, Start::Completed},
        {"GreatPopup(Clone)", "Closed", 0.7f, Start::Great},
        {"AmazingPopup(Clone)", "Closed", 0.7f, Start::Amazing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copy);
        SetUp();
        if (c.start == Start::LevelOpening || c.start == Start::NoMove) {
            // These start as the scene opens, so the scene is loaded without waiting for a swap.
            Fixture f = OneLineToWin(5);
            if (c.start == Start::NoMove) {
                registry->showHint = true;
                // Each colour stands once in a row, and equal cookies in a column are three rows
                // apart, so no single swap can line up three and the board has no move.
                f.rows = {"gopb", "bgop", "pbgo", "gopb"};
            }
            ASSERT_TRUE(loader->LoadLevelText(LevelJson(f), "fixture"));
            loader->level = 11;  // no lesson: the board runs its own move search
            SceneManager::LoadScene(kPlaySceneName);
        } else {
            Board* b = Open(OneLineToWin(5), 11);
            // The numbers 5 and 7 are the encouragements that open the great and the amazing
            // popup.
            if (c.start == Start::Completed) b->CrackToWin(true, 3);
            else b->ShowInspiring(c.start == Start::Great ? 5 : 7);
        }
        ASSERT_TRUE(Engine::StepUntil([&] { return GameObject::Find(c.copy) != nullptr; }, 10)) << "it opens";
        Ref<GameObject> copy(GameObject::Find(c.copy));
        // True while the copy exists and its animator is in the closing state of this case; the
        // name differs, Close for some popups and Closed for others.
        auto closing = [&] {
            Animator* a = copy ? copy->GetComponent<Animator>() : nullptr;
            return a && a->GetCurrentAnimatorStateInfo(0).IsName(c.closeState);
        };
        ASSERT_TRUE(Engine::StepUntil([&] { return !copy || closing(); }, 5));
        ASSERT_TRUE(copy) << "the copy was taken away without its closing animation";
        // The two waits bracket the delay, counted from when the closing state is seen. For 0.5 s
        // the copy must exist at 0.4 s and be gone at 0.6 s.
        Engine::StepSeconds(c.delay - 0.1f);
        EXPECT_TRUE(copy) << "it stays while it closes";
        Engine::StepSeconds(0.2f);
        EXPECT_FALSE(copy) << "and goes after the close delay";
    }
}

TEST_F(BoardEndLevelTest, TwoColourRoutinesAtOnceEachClearTheirColourAndHandBackTheSweepState) {
    Fixture f;
    f.rows = {"KKKK", "bgbg", "gbgb", "bgbg"};  // the lid lets nothing in, so cleared cells stay empty
    Board* b = Open(f, 12);
    // The sweep state is set by hand before either routine starts, so it is the state that must be
    // back once both have ended.
    b->state = GAME_STATE::PRE_WIN_AUTO_PLAYING;
    piece(1, 0)->DestroyItemsSameColor(1);
    // A few frames' gap lets the first routine get going, so the second begins while the first is
    // still at work.
    Engine::StepFrames(3);
    piece(1, 1)->DestroyItemsSameColor(2);
    // Looked at on every step and kept once true, because a brief fall into the waiting state
    // would no longer be visible at the end.
    bool fellBack = false;
    ASSERT_TRUE(Engine::StepUntil(
        [&] {
            fellBack = fellBack || b->state == GAME_STATE::WAITING_USER_SWAP;
            return b->colourRoutines == 0 && b->Idle();
        },
        10));
    EXPECT_FALSE(fellBack) << "the sweep never falls back to waiting for a swap";
    EXPECT_EQ(b->state, GAME_STATE::PRE_WIN_AUTO_PLAYING);
    // Cleared cells may be null in the list and are passed over; any piece still there must belong
    // to the lid.
    for (Item* p : b->GetListItems())
        if (p) {
            EXPECT_EQ(p->type, ITEM_TYPE::ROCK_CANDY_6) << "every blue and every green went";
        }
}
