// The lessons' guides against the shipped lesson levels, and the check that catches a level file
// edited away from its lesson.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/ItemKind.h"
#include "board/LessonGuides.h"
#include "board/LevelLoader.h"
#include "platform/core/EngineTesting.h"
#include "platform/core/GameObject.h"

namespace {

// Gives each test its own LevelLoader in a freshly reset engine. The engine is reset on both sides
// of a test, so that state does not pass to or from its neighbours.
class LessonGuidesTest : public ::testing::Test {
protected:
    LevelLoader* loader = nullptr;
    void SetUp() override {
        Engine::ResetForTests();
        loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    }
    void TearDown() override { Engine::ResetForTests(); }

    LevelData Shipped(int n) {
        loader->level = n;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns one. After a failed load the test goes on with whatever the loader
        // holds.
        EXPECT_TRUE(loader->LoadLevel(false)) << "level " << n;
        // Returned by value: the caller gets a copy of the loader's level data, which it can spoil
        // without touching the loader.
        return static_cast<const LevelData&>(*loader);
    }
};

bool Mentions(const std::vector<std::string>& problems, const std::string& what) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(what) != std::string::npos; });
}

TEST_F(LessonGuidesTest, EveryLessonLevelFitsItsGuides) {
    ASSERT_EQ(Lessons::Levels().size(), 17u);
    EXPECT_EQ(Lessons::Guides().size(), 21u);
    // 21 guides over 17 levels means some lesson has more than one guide, so each guide is checked
    // for its level instead of pairing the two lists.
    for (const LessonGuide& g : Lessons::Guides()) EXPECT_TRUE(Lessons::IsLessonLevel(g.level)) << g.level;
    for (int n : Lessons::Levels()) {
        SCOPED_TRACE(n);
        std::vector<std::string> problems = Lessons::CheckLevel(Shipped(n), n);
        // Each problem becomes its own failure, so one run lists them all.
        for (const std::string& p : problems) ADD_FAILURE() << p;
    }
}

TEST_F(LessonGuidesTest, CheckNamesALevelThatNoLongerFitsItsLesson) {
    struct Case {
        const char* what;
        int level;
        void (*spoil)(LevelData&);
        const char* problem;  // nullptr: none expected
    };
    const Case cases[] = {
        {"as shipped", 1, [](LevelData&) {}, nullptr},
        {"a hole where a lit cell was", 1, [](LevelData& d) { d.tileLayerData[6] = TILE_TYPE::NONE; }, "lit cell 6 is not on the board"},
        {"a smaller board", 3, [](LevelData& d) {
             // The row count and these two layers shrink together, so they still agree with each
             // other while the lesson's lower cells are gone.
             d.row = 4;
             d.tileLayerData.resize(d.column * 4);
             d.itemLayerData.resize(d.column * 4);
         }, "is not on the board"},
        {"the first swipe lines up nothing", 1, [](LevelData& d) { d.itemLayerData[14] = ItemKind::CookieOfColor(3); },
         "makes no match on the opening board"},
        {"two specials no longer side by side", 5, [](LevelData& d) { d.itemLayerData[43] = ItemKind::CookieOfColor(4); },
         "makes no match"},
        {"a level without a lesson", 20, [](LevelData& d) { d.row = 1; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Level 20 has no lesson, so level 1's data is loaded for it: even cut to one row, it must
        // give no problem when checked as level 20.
        LevelData d = Shipped(c.level == 20 ? 1 : c.level);
        c.spoil(d);
        std::vector<std::string> problems = Lessons::CheckLevel(d, c.level);
        if (!c.problem) EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems[0]);
        else EXPECT_TRUE(Mentions(problems, c.problem)) << (problems.empty() ? "no problem found" : problems[0]);
    }
}

}  // namespace
