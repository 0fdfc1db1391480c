// The top bar: the padded level number, the score counting up, the star greetings and bar, and
// the moves going down, counting up and jumping by what the board and the popups push.
#include <algorithm>
#include <string>
#include <vector>

#include "TopBarTestSupport.h"
#include "platform/core/Tween.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/UITarget.h"
#include "screens/UITop.h"

namespace {

using topbartest::TopBarTest;

// Nothing passes this to the engine: Watch uses it to turn seconds into a number of frames, and
// the plus-moves test to turn frames back into seconds. Both are right only while StepFrames(1)
// advances the same sixtieth of a second.
constexpr float kFrame = 1.0f / 60;

// Padding is dropped, so "0007" reads as 7. A label without a leading number makes std::stoi
// throw, which fails the test.
int Number(const Ref<Text>& label) { return std::stoi(label->text); }

// Rings burst from the moves label are pooled copies placed under the bar.
int Rings(const UITop* top) {
    int n = 0;
    // Only direct children are searched, and by part of the name, so a prefix or suffix on a copy
    // doesn't matter. A ring that is switched off can still be a child, hence the activeSelf
    // check.
    for (GameObject* child : top->gameObject()->children())
        if (child->name.find("Moves Ring") != std::string::npos && child->activeSelf()) ++n;
    return n;
}

// The label's value after every frame for `seconds`.
std::vector<int> Watch(const Ref<Text>& label, float seconds) {
    std::vector<int> seen;
    // Each sample is taken after its step, so the value shown before the first frame isn't in the
    // list. 0.6 seconds gives about 36 samples.
    for (float t = 0; t < seconds; t += kFrame) {
        Engine::StepFrames(1);
        seen.push_back(Number(label));
    }
    return seen;
}

TEST(LevelConvertString, PadsWithZerosUpToTheWidth) {
    struct Case {
        int level, width;
        // The width is a minimum: 12345 at width 4 keeps all five digits, and width 0 adds no
        // zeros to 5.
        const char* shown;
    } cases[] = {{7, 4, "0007"}, {12, 4, "0012"}, {1234, 4, "1234"}, {12345, 4, "12345"}, {0, 4, "0000"}, {5, 0, "5"}};
    for (const Case& c : cases) EXPECT_EQ(UITop::LevelConvertString(c.level, c.width), c.shown) << c.level;
}

TEST_F(TopBarTest, StartShowsTheLevelAndPlacesTheStarMarkers) {
    UITop* top = BuildAndStart().top;
    EXPECT_EQ(top->levelText->text, "0007");
    EXPECT_EQ(top->scoreText->text, "0");
    EXPECT_EQ(top->moves, 20);
    EXPECT_EQ(top->movesText->text, "20");
    EXPECT_FLOAT_EQ(top->progess->fillAmount(), 0);
    // Each marker stands at its star's share of the third star's score, here 100, 200 and 300, so
    // the third is always at the end of the bar.
    EXPECT_FLOAT_EQ(top->pSlide1->value(), 100.0f / 300);
    EXPECT_FLOAT_EQ(top->pSlide2->value(), 200.0f / 300);
    EXPECT_FLOAT_EQ(top->pSlide3->value(), 1);
}

TEST_F(TopBarTest, ScoreCountsUpFromTheLastFinishedCount) {
    UITop* top = BuildAndStart().top;
    top->UpdateScoreAmount(100);
    std::vector<int> first = Watch(top->scoreText, 0.6f);
    EXPECT_TRUE(std::is_sorted(first.begin(), first.end()));
    // Strictly between 0 and 100, so a label that jumped straight to the total would count none.
    EXPECT_GT(std::count_if(first.begin(), first.end(), [](int v) { return v > 0 && v < 100; }), 10)
        << "the count passes through the numbers in between";
    EXPECT_EQ(first.back(), 100);
    EXPECT_EQ(top->shownScore, 100);

    // The first count has finished by now, which matters because a new count starts from the last
    // finished one.
    top->UpdateScoreAmount(160);
    std::vector<int> second = Watch(top->scoreText, 0.6f);
    EXPECT_GE(*std::min_element(second.begin(), second.end()), 100) << "the second count starts at 100, not 0";
    EXPECT_EQ(second.back(), 160);
}

TEST_F(TopBarTest, EveryStarTheScoreReachesIsGreeted) {
    struct Case {
        const char* name;
        std::vector<int> scores;
        bool greeted[3];
    } cases[] = {
        {"below the first star", {99}, {false, false, false}},
        {"exactly the first star", {100}, {true, false, false}},
        {"exactly the second star", {200}, {true, true, false}},
        {"exactly the third star", {300}, {true, true, true}},
        {"one band after another", {120, 210, 330}, {true, true, true}},
        {"a star jumped over is greeted too", {250, 260, 310}, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture object, so the engine is reset and SetUp run again for each;
        // otherwise the stars greeted in one case could show up in the next.
        Engine::ResetForTests();
        SetUp();
        UITop* top = BuildAndStart().top;
        // All scores of a case go to the same bar in order. With 250, 260, 310 the first greets
        // stars one and two, the second adds nothing, and the third greets the last star.
        for (int s : c.scores) top->UpdateProgressBar(s);
        for (int star = 1; star <= 3; ++star) EXPECT_EQ(top->greeted(star), c.greeted[star - 1]) << "star " << star;
    }
}

TEST_F(TopBarTest, AGreetedMarkerTurnsGoldHalfASecondLaterWithSparks) {
    UITop* top = BuildAndStart().top;
    // Kept from before the score arrives, so the later checks can tell an unchanged marker from a
    // gold one.
    auto empty = top->progressStar2->sprite;
    top->UpdateProgressBar(200);
    EXPECT_TRUE(top->GetStar2->isPlaying());
    EXPECT_TRUE(top->GetStar1->isPlaying()) << "the star passed on the way lights too";
    EXPECT_FALSE(top->GetStar3->isPlaying());
    EXPECT_GT(Tween::Count(top->scoreText->gameObject()), 0) << "the score label is punched";
    // The checks at 0.4 and 0.6 seconds bracket the half second after which the sprite changes.
    Engine::StepSeconds(0.4f);
    EXPECT_EQ(top->progressStar2->sprite, empty);
    Engine::StepSeconds(0.2f);
    EXPECT_EQ(top->progressStar2->sprite, TemplateSprite(Configure::ProgressGoldStar()));
    EXPECT_EQ(top->progressStar1->sprite, TemplateSprite(Configure::ProgressGoldStar()));
    EXPECT_EQ(top->progressStar3->sprite, empty);
}

// Where the bar's fill ends and where a marker sits, in world x.
float FillFront(const UITop* top) {
    // Taking the smallest and largest x avoids relying on the order of the corners. The fill is
    // measured from the left edge: half full is halfway between lo and hi.
    auto c = top->progess->rectTransform()->GetWorldCorners();
    float lo = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), hi = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    return lo + (hi - lo) * top->progess->fillAmount();
}
float MarkerCentre(const Ref<Image>& marker) {
    // The mean of the four corners is the centre wherever the marker's pivot lies.
    auto c = marker->rectTransform()->GetWorldCorners();
    return (c[0].x + c[1].x + c[2].x + c[3].x) / 4;
}
float BarWidth(const UITop* top) {
    auto c = top->progess->rectTransform()->GetWorldCorners();
    return std::max({c[0].x, c[1].x, c[2].x, c[3].x}) - std::min({c[0].x, c[1].x, c[2].x, c[3].x});
}

TEST_F(TopBarTest, MeterReachesEachStarAtItsThresholdAndIsFullAtTheThird) {
    // Level 1's marks: the win popup gives three stars for 5000 points.
    loader->level = 1;
    // Set before BuildAndStart, since the markers are placed at start. The marks are uneven on
    // purpose of the check: 1000 / 2800 is about 0.357 and 1900 / 2800 about 0.679, not even
    // thirds.
    loader->score1Star = 1000;
    loader->score2Star = 1900;
    loader->score3Star = 2800;
    UITop* top = BuildAndStart().top;
    const Ref<Image> markers[] = {top->progressStar1, top->progressStar2, top->progressStar3};
    const int thresholds[] = {1000, 1900, 2800};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k + 1);
        top->UpdateProgressBar(thresholds[k]);
        // Long enough for the half-second wait before a marker turns gold.
        Engine::StepSeconds(0.6f);
        EXPECT_NEAR(FillFront(top), MarkerCentre(markers[k]), 0.02f * BarWidth(top)) << "the fill meets the marker";
        EXPECT_TRUE(top->greeted(k + 1));
        EXPECT_EQ(markers[k]->sprite, TemplateSprite(Configure::ProgressGoldStar()));
    }

    // One jump from nothing to 5000, as a skipped sweep makes it.
    Engine::ResetForTests();
    // SetUp prepares the fixture afresh, so the marks are set again after it. The earlier `top`
    // and `markers` belong to the state before the reset; `top` is assigned anew and the last loop
    // reads its markers from there.
    SetUp();
    loader->level = 1;
    loader->score1Star = 1000;
    loader->score2Star = 1900;
    loader->score3Star = 2800;
    top = BuildAndStart().top;
    top->UpdateProgressBar(5000);
    Engine::StepSeconds(0.6f);
    // 5000 is well past the third mark of 2800, and the fill must stop at 1.
    EXPECT_FLOAT_EQ(top->progess->fillAmount(), 1);
    for (const Ref<Image>& m : {top->progressStar1, top->progressStar2, top->progressStar3})
        EXPECT_EQ(m->sprite, TemplateSprite(Configure::ProgressGoldStar())) << "all three stars lit";
}

TEST_F(TopBarTest, DecreaseMovesStopsAtZeroAndPunchesOnlyAPlayersMove) {
    struct Case {
        const char* name;
        int shown;
        bool effect;
        int after;
        bool punched;
        int rings;
    } cases[] = {
        {"a player's move", 5, false, 4, true, 0},
        {"the last move", 1, false, 0, false, 0},
        {"nothing left", 0, false, 0, false, 0},
        {"a bonus move", 5, true, 4, false, 1},
        {"a bonus burst with nothing left", 0, true, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::ResetForTests();
        SetUp();
        UITop* top = BuildAndStart().top;
        top->UpdateMoveUI(c.shown);
        top->DecreaseMoves(c.effect);
        EXPECT_EQ(top->moves, c.after);
        EXPECT_EQ(top->movesText->text, std::to_string(c.after));
        // Read before any frame is stepped, while a punch started by the call is still running.
        EXPECT_EQ(Tween::Count(top->movesText->gameObject()) > 0, c.punched);
        EXPECT_EQ(Rings(top), c.rings);
        // The call is counted even when there was no move left to take.
        EXPECT_EQ(top->decreaseCalls, 1);
    }
}

TEST_F(TopBarTest, InsCreaseCountsThePlusMovesUpOverHalfASecond) {
    registry->plusMoves = 5;
    UITop* top = BuildAndStart().top;
    top->UpdateMoveUI(3);
    top->InsCrease(true);
    EXPECT_EQ(Rings(top), 1);
    EXPECT_GT(Tween::Count(top->movesText->gameObject()), 0) << "punched at once";
    EXPECT_EQ(top->movesText->text, "3");

    // The shown number counts while `moves` itself waits for the end of the count.
    std::vector<int> seen;
    // At least one frame runs, then the loop ends when `moves` leaves 3. The limit of 40 frames,
    // about 0.67 seconds, stops a count that never finishes from hanging the test.
    do {
        Engine::StepFrames(1);
        seen.push_back(Number(top->movesText));
    } while (seen.size() < 40 && top->moves == 3);
    EXPECT_EQ(top->moves, 8);
    EXPECT_EQ(seen.back(), 8);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    for (int v : {4, 5, 6, 7}) EXPECT_NE(std::find(seen.begin(), seen.end(), v), seen.end()) << v << " is shown on the way";
    // The tolerance allows roughly 27 to 33 frames.
    EXPECT_NEAR(static_cast<float>(seen.size()) * kFrame, 0.5f, 0.05f);
    EXPECT_EQ(top->increaseCalls, 1);
}

TEST_F(TopBarTest, Add5MovesAddsAtOnceWithARing) {
    UITop* top = BuildAndStart().top;
    top->UpdateMoveUI(2);
    top->Add5Moves(10);
    // The amount comes from the argument, not the method's name: 2 + 10 = 12.
    EXPECT_EQ(top->moves, 12);
    EXPECT_EQ(top->movesText->text, "12");
    EXPECT_EQ(Rings(top), 1);
    EXPECT_EQ(top->shownMoves, 2) << "only UpdateMoveUI is what the board pushed";
}

TEST_F(TopBarTest, BarsWithoutWidgetsOrLevelStillCount) {
    // Cleared before the components are created, so they start without a level, and none of their
    // widget fields is assigned either.
    LevelLoader::instance = nullptr;
    auto* top = GameObject::Create("Top")->AddComponent<UITop>();
    auto* slots = GameObject::Create("Target")->AddComponent<UITarget>();
    Engine::StepFrames(1);
    top->UpdateMoveUI(2);
    top->DecreaseMoves(false);
    top->DecreaseMoves(true);
    // Add5Moves follows with no frame between, so neither addition may overwrite the other: 2 - 1
    // - 1 leaves 0, then 5 and 5 make 10.
    top->InsCrease(true);
    top->Add5Moves(5);
    top->UpdateScoreAmount(120);
    top->UpdateProgressBar(120);
    slots->UpdateTargetAmount(1);
    slots->UpdateTargetAmount(1);
    // The plus moves may take half a second to reach `moves`, so the totals are read only after a
    // full second.
    Engine::StepSeconds(1);
    EXPECT_EQ(top->moves, 10) << "2 - 2 + 5 plus moves + 5";
    EXPECT_EQ(top->shownMoves, 2);
    EXPECT_EQ(top->shownScore, 120);
    EXPECT_EQ(top->shownProgress, 120);
    EXPECT_EQ(top->decreaseCalls, 2);
    EXPECT_EQ(top->increaseCalls, 1);
    // Both calls named slot 1, and each adds one landing even without a level.
    EXPECT_EQ(slots->landed[1], 2);
}

}  // namespace
