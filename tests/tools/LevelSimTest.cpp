// The simulated players on a small level of fixed cookies: the greedy one takes the swap that
// meets the target over one that clears more pieces, the random one does not; every run goes
// through the board's gesture and ends in a result that says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LevelSim.h"
#include "board/board/BoardTestSupport.h"
#include "platform/sys/Resources.h"

namespace {

namespace fs = std::filesystem;
constexpr int kLevel = 150;

class LevelSimTest : public ::testing::Test {
protected:
    fs::path root;

    // Three blue cookies, and one swap that lines them up; the swap of (2,2) and (3,2) clears
    // eight oranges and greens. No blue is ever dealt again, so only that swap meets the target.
    static boardtest::Fixture ThreeBlue(int moves, int amount) {
        boardtest::Fixture f;
        f.rows = {"bbobg", "gpgpo", "oogoo", "pgogp", "gppgo"};
        f.moves = moves;
        f.targets[0] = {TARGET_TYPE::COOKIE, amount, 1};
        f.weights = {0, 10, 10, 10, 0, 0};
        return f;
    }
    void Write(const boardtest::Fixture& f) {
        std::ofstream(root / "Levels" / (std::to_string(kLevel) + ".json")) << boardtest::LevelJson(f);
    }
    void SetUp() override {
        root = fs::temp_directory_path() / ("level_sim_test_" + std::to_string(::getpid()));
        fs::create_directories(root / "Levels");
        Resources::AddRoot(root);
    }
    void TearDown() override {
        Resources::ClearAddedRoots();
        fs::remove_all(root);
    }
    static SimResult Play(SimPlayer p, uint64_t seed, int moves = 0) {
        return PlayLevel(SimRun{.level = kLevel, .seed = seed, .player = p, .moves = moves});
    }
};

TEST_F(LevelSimTest, GreedyTakesTheTargetSwapOverTheBiggerOneAndRandomPlayOftenMissesIt) {
    Write(ThreeBlue(1, 3));
    int randomWins = 0;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        SimResult g = Play(SimPlayer::Greedy, seed);
        ASSERT_TRUE(g.loaded);
        EXPECT_FALSE(g.hung) << "seed " << seed;
        EXPECT_TRUE(g.won) << "seed " << seed;
        EXPECT_EQ(g.movesUsed, 1);
        EXPECT_EQ(g.targetAmounts[0], 3);
        EXPECT_EQ(g.targetsLeft[0], 0);
        // The fixture's star scores are 100, 200 and 300.
        EXPECT_EQ(g.stars, g.score >= 300 ? 3 : g.score >= 200 ? 2 : g.score >= 100 ? 1 : 0) << g.score;
        SimResult r = Play(SimPlayer::Random, seed);
        EXPECT_FALSE(r.hung);
        randomWins += r.won;
        if (!r.won) EXPECT_EQ(r.targetsLeft[0], 3) << "seed " << seed;
    }
    EXPECT_LT(randomWins, 4) << "one swap in eight meets the target";
}

// One move, and one swap that meets the target beside a swap that clears more pieces.
TEST_F(LevelSimTest, GreedyTakesTheSwapTheTargetAsksForWhateverItsKind) {
    struct Case {
        const char* name;
        boardtest::Fixture level;
    };
    std::vector<Case> cases;
    {
        // A treasure over holes never falls: the swap that moves it across onto its collection
        // cell wins, not the one that lines up five oranges.
        boardtest::Fixture f;
        f.rows = {"obpgb", "ogpbg", "gobpo", "ob.go", "og.bg"};
        f.items[12] = ITEM_TYPE::COLLECTIBLE_1;
        f.collectCells = {13};
        f.moves = 1;
        f.targets[0] = {TARGET_TYPE::COLLECTIBLE, 1, 1};
        cases.push_back({"treasure across", f});
    }
    {
        // A bomb target: the swap that sets off the bomb wins, not the bigger one through a
        // column breaker.
        boardtest::Fixture f;
        f.rows = {"bbogp", "opbog", "gopbo", "pbgop", "ogogg"};
        f.items[0] = ITEM_TYPE::COOKIE_1_BOMB_BREAKER;
        f.items[24] = ITEM_TYPE::COOKIE_2_COLUMN_BREAKER;
        f.moves = 1;
        f.targets[0] = {TARGET_TYPE::BOMB_BREAKER, 1, 0};
        cases.push_back({"bomb, not a column breaker", f});
    }
    for (const Case& c : cases) {
        Write(c.level);
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            SimResult g = Play(SimPlayer::Greedy, seed);
            ASSERT_TRUE(g.loaded) << c.name;
            EXPECT_FALSE(g.hung) << c.name << " seed " << seed;
            EXPECT_TRUE(g.won) << c.name << " seed " << seed;
            EXPECT_EQ(g.targetsLeft[0], 0) << c.name << " seed " << seed;
        }
    }
}

TEST_F(LevelSimTest, MovesAndTargetsCanBeReplacedAndALostLevelSaysWhatWasLeft) {
    Write(ThreeBlue(1, 3));
    // Ten blue cookies cannot be met, however many moves: the run ends lost, not hung.
    SimResult lost = PlayLevel(SimRun{.level = kLevel, .seed = 3, .player = SimPlayer::Greedy, .moves = 4, .targets = {10, 0, 0, 0}});
    EXPECT_EQ(lost.moveLimit, 4);
    EXPECT_EQ(lost.targetAmounts[0], 10);
    EXPECT_FALSE(lost.won);
    EXPECT_FALSE(lost.hung);
    EXPECT_EQ(lost.movesUsed, 4);
    EXPECT_EQ(lost.targetsLeft[0], 7);
    EXPECT_EQ(lost.stars, 0);
}

TEST_F(LevelSimTest, StoppingAtTheTargetsSkipsTheBonusSweep) {
    Write(ThreeBlue(9, 3));
    SimResult full = Play(SimPlayer::Greedy, 2);
    SimResult probe = PlayLevel(SimRun{.level = kLevel, .seed = 2, .player = SimPlayer::Greedy, .stopWhenTargetsMet = true});
    ASSERT_TRUE(full.won && probe.won);
    EXPECT_EQ(probe.movesUsed, 1);
    EXPECT_EQ(full.movesUsed, 1);
    // The sweep turns the eight moves left into specials and fires them.
    EXPECT_GT(full.score, probe.score);
}

TEST_F(LevelSimTest, ASeedPlaysTheSameRunEveryTime) {
    Write(ThreeBlue(6, 10));
    for (SimPlayer p : {SimPlayer::Greedy, SimPlayer::Random}) {
        SimResult a = Play(p, 5), b = Play(p, 5);
        a.seconds = b.seconds = 0;
        EXPECT_EQ(ToJsonLine(a), ToJsonLine(b)) << PlayerName(p);
    }
}

TEST_F(LevelSimTest, ALevelWithoutAFileIsReportedNotPlayed) {
    SimResult r = PlayLevel(SimRun{.level = 4001, .seed = 1});
    EXPECT_FALSE(r.loaded);
    EXPECT_FALSE(r.won);
    EXPECT_EQ(r.turns, 0);
}

// A board left without a move after a swap is recoloured only while a move is left, and the
// recolouring's own lines may meet the targets. A run that stops at the targets must then say it
// needed one move more than it spent, or the tuner gives a limit at which that seed loses. On
// shipped level 2257 with three treasures, seed 5 meets them by such a recolouring after its
// 50th swap.
TEST(LevelSimMovesNeeded, AWinPlaysOutAsAWinAtTheMovesItSaysItNeeded) {
    int recolourWins = 0;
    for (uint64_t seed : {3u, 5u, 7u}) {
        SimResult probe = PlayLevel(SimRun{.level = 2257, .seed = seed, .moves = 60, .targets = {3, 0, 0, 0},
                                           .stopWhenTargetsMet = true});
        ASSERT_TRUE(probe.loaded);
        if (!probe.won) continue;
        ASSERT_GE(probe.movesNeeded, probe.movesUsed) << "seed " << seed;
        ASSERT_LE(probe.movesNeeded, probe.movesUsed + 1) << "seed " << seed;
        SimResult atLimit = PlayLevel(SimRun{.level = 2257, .seed = seed, .moves = probe.movesNeeded, .targets = {3, 0, 0, 0}});
        EXPECT_TRUE(atLimit.won) << "seed " << seed << " at " << probe.movesNeeded;
        EXPECT_EQ(atLimit.movesUsed, probe.movesUsed) << "seed " << seed;
        if (probe.movesNeeded > probe.movesUsed) {
            ++recolourWins;
            SimResult short_ = PlayLevel(SimRun{.level = 2257, .seed = seed, .moves = probe.movesUsed, .targets = {3, 0, 0, 0}});
            EXPECT_FALSE(short_.won) << "seed " << seed << ": the last swap alone met the targets";
        }
    }
    EXPECT_GE(recolourWins, 1) << "no seed met its targets by a recolouring; the case no longer shows";
}

TEST(LevelSimJson, ALineReadsBackAsTheSameResultAndJunkIsRefused) {
    SimResult r;
    r.level = 812, r.seed = 4, r.player = SimPlayer::Random, r.loaded = true, r.won = true, r.moveLimit = 23;
    r.movesUsed = 17, r.movesNeeded = 18, r.score = 12340, r.stars = 2, r.targetAmounts = {20, 3, 0, 0}, r.targetsLeft = {0, 0, 0, 0};
    r.turns = 18, r.seconds = 0.125;
    SimResult back;
    ASSERT_TRUE(FromJsonLine(ToJsonLine(r), back));
    EXPECT_EQ(ToJsonLine(back), ToJsonLine(r));
    for (const char* junk : {"", "[]", "{\"level\": 3}", "{\"level\":1,\"seed\":1,\"player\":\"lucky\"}"}) {
        SimResult x;
        EXPECT_FALSE(FromJsonLine(junk, x)) << junk;
    }
}

}  // namespace
