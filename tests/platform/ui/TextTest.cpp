/*
 * Covers the way from a string to drawn lines: breaking it, laying it out in a label, and
 * measuring and rendering it through the font cache. Line breaking runs with a made-up width
 * function and needs no font, while the other tests use real ones. Labels measure through the one
 * shared TextCache, whose font paths, limits and counters outlast a test, so tests that change
 * them must put them right or start by clearing. The test on font sizes makes a cache of its own
 * instead.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "platform/sys/Log.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextCache.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UITestSupport.h"

namespace {

using Lines = std::vector<std::string>;

// One row of the table: a text, the width it has to fit, whether it may wrap, and the lines
// expected in order. A blank line is an empty string in the list.
struct BreakCase {
    const char* text;
    float width;
    bool wrap;
    Lines expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BreakCase; without it a failing case would be printed as raw bytes.
void PrintTo(const BreakCase& c, std::ostream* os) { *os << '"' << c.text << "\" in " << c.width; }

class LineBreaking : public ::testing::TestWithParam<BreakCase> {};

// Every character 10 pixels wide.
TEST_P(LineBreaking, BreaksAtNewlinesAndSpaces) {
    const BreakCase& c = GetParam();
    auto measure = [](std::string_view s) { return 10.0f * s.size(); };
    EXPECT_EQ(TextLayout::BreakLines(c.text, c.width, c.wrap, measure), c.expected) << c.text;
}

// At 120 wide, "Get three" takes 90 and adding " stars" would make 150, so the line breaks at that
// space, which is dropped. "Congratulations!" has no space and is cut every 5 characters at width
// 50. "wide" fills 40 exactly and still fits, and both spaces after it vanish. An empty text gives
// one empty line, not none.
INSTANTIATE_TEST_SUITE_P(
    Texts, LineBreaking,
    ::testing::Values(BreakCase{"Level 7", 200, true, {"Level 7"}},
                      BreakCase{"Target\nCollect 20", 500, true, {"Target", "Collect 20"}},
                      BreakCase{"a\n\nb", 500, true, {"a", "", "b"}},
                      BreakCase{"Get three stars now", 120, true, {"Get three", "stars now"}},
                      BreakCase{"Get three stars now", 120, false, {"Get three stars now"}},
                      BreakCase{"Congratulations!", 50, true, {"Congr", "atula", "tions", "!"}},
                      BreakCase{"wide  gap", 40, true, {"wide", "gap"}},
                      BreakCase{"", 100, true, {""}}));

class TextTest : public UIFixture {
protected:
    // The shared cache outlives the fixture, so the nonexistent paths set by the missing-font test
    // would otherwise reach later tests.
    void TearDown() override {
        TextCache::Instance().SetFontPaths(TextCache::kDefaultRegular, TextCache::kDefaultBold);
        UIFixture::TearDown();
    }
    // Each call makes its own canvas, so two labels in one test do not affect each other. No
    // layout is run here; tests that read lines() call Layout first.
    Text* Label(const std::string& s, Vec2 size, int fontSize = 40) {
        Canvas* c = OverlayCanvas("C");
        Text* t = MakeRect(c->gameObject(), "Label", size)->gameObject()->AddComponent<Text>();
        t->text = s;
        t->fontSize = fontSize;
        return t;
    }
};

TEST_F(TextTest, LabelsAreLaidOutWithTheShippedFont) {
    Text* t = Label("Score\n12345", {400, 200});
    t->Layout(400, 200, 1);
    ASSERT_EQ(t->lines(), (Lines{"Score", "12345"}));
    EXPECT_GT(t->preferredWidth(), 40);
    EXPECT_LT(t->preferredWidth(), 400);
    EXPECT_GT(t->preferredHeight(), 80) << "two lines of a 40 px font";
    Text* wide = Label("Score 12345 Score 12345", {400, 200});
    // The preferred width is that of the widest line, not the sum: this one line holds both words
    // twice, so it is more than double.
    EXPECT_GT(wide->preferredWidth(), t->preferredWidth() * 2);
}

TEST_F(TextTest, BestFitShrinksUntilTheTextFits) {
    Text* t = Label("Excellent!", {120, 40});
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 8;
    t->resizeTextMaxSize = 60;
    // With wrapping allowed the word could be cut into lines; overflow leaves a smaller font as
    // the way to fit 120 pixels.
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    t->Layout(120, 40, 1);
    int fitted = t->cachedFontSize();
    EXPECT_LT(fitted, 40);
    EXPECT_GE(fitted, 8);
    // This check and the next pin the size from both sides. The next one holds only while the
    // width, not the height of 40, is the limit for this word.
    EXPECT_LE(TextCache::Instance().MeasureWidth("Excellent!", fitted, false), 120);
    EXPECT_GT(TextCache::Instance().MeasureWidth("Excellent!", fitted + 1, false), 120) << "the largest that fits";
}

TEST_F(TextTest, LinesBeyondTheRectangleAreCutUnlessOverflowIsAllowed) {
    Text* t = Label("1\n2\n3\n4\n5", {100, 100}, 40);
    t->Layout(100, 100, 1);
    // Each line takes more than 40 pixels, as the two-line test shows, so two fit into 100 and a
    // third would need over 120.
    EXPECT_EQ(t->lines().size(), 2u);
    t->verticalOverflow = VerticalWrapMode::Overflow;
    // The size is the same as before, so the changed overflow mode alone must lead to a new
    // result.
    t->Layout(100, 100, 1);
    EXPECT_EQ(t->lines().size(), 5u);
}

TEST_F(TextTest, CacheHandsOutTheSameTextureForTheSameLine) {
    TextCache& cache = TextCache::Instance();
    // Earlier tests may have left lines and counts in the shared cache, which would upset the
    // exact numbers below: a miss, a hit, then a miss for the other size.
    cache.Clear();
    cache.ResetStats();
    auto a = cache.GetLine("x25", 32, true);
    auto b = cache.GetLine("x25", 32, true);
    auto c = cache.GetLine("x25", 33, true);
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(cache.hits(), 1u);
    EXPECT_EQ(cache.misses(), 2u);
    cache.SetCapacity(1);
    EXPECT_EQ(cache.size(), 1u) << "the least recently used line goes first";
    cache.SetCapacity(2048);
    cache.Clear();
    cache.GetLine("first", 32, false);
    std::size_t one = cache.bytes();
    EXPECT_GT(one, 0u);
    // Room for one and a half lines: "secnd" is as long as "first" and needs about as much memory,
    // so the two do not fit together.
    cache.SetByteBudget(one + one / 2);
    cache.GetLine("secnd", 32, false);
    EXPECT_EQ(cache.size(), 1u) << "over the memory budget the older line goes";
    EXPECT_EQ(cache.GetLine("secnd", 32, false).get(), cache.GetLine("secnd", 32, false).get());
    cache.SetByteBudget(32u << 20);
}

// Only a few fonts stay open, the least recently used closed first: whatever sizes came before, a
// line measures and draws as with a font opened at its own size.
TEST_F(TextTest, SizesInAnyOrderMeasureAndDrawAsAFontOpenedAtThatSize) {
    struct Case {
        const char* text;
        int px;
        bool bold;
    } cases[] = {{"Level 12", 40, false}, {"Level 12", 12, false}, {"Play", 64, true}, {"x25", 17, true},
                 {"Level 12", 40, false}, {"Excellent!", 17, false}, {"Play", 13, true}, {"Play", 64, true}};
    TextCache cache;
    cache.SetMaxOpenFonts(2);  // fewer than the sizes below, so fonts are closed and opened again
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.px) + (c.bold ? " bold" : ""));
        TTF_Font* own = TTF_OpenFont(c.bold ? TextCache::kDefaultBold : TextCache::kDefaultRegular, c.px);
        ASSERT_TRUE(own);
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(own, c.text, &w, &h), 0);
        EXPECT_EQ(cache.MeasureWidth(c.text, c.px, c.bold), w);
        EXPECT_EQ(cache.LineHeight(c.px, c.bold), TTF_FontLineSkip(own));
        SDL_Surface* surface = TTF_RenderUTF8_Blended(own, c.text, SDL_Color{255, 255, 255, 255});
        std::shared_ptr<const Texture> expected = Texture::FromSurface(surface);
        SDL_FreeSurface(surface);
        TTF_CloseFont(own);
        cache.Clear();  // drawn anew, not handed out from the first time
        std::shared_ptr<const Texture> line = cache.GetLine(c.text, c.px, c.bold);
        ASSERT_TRUE(line && expected);
        ASSERT_EQ(line->width(), expected->width());
        ASSERT_EQ(line->height(), expected->height());
        // std::equal does not check the second range's length, so the sizes are asserted equal
        // first.
        EXPECT_TRUE(std::equal(line->pixels(), line->pixels() + line->width() * line->height(), expected->pixels()));
        EXPECT_LE(cache.openFonts(), 2);
    }
    // The table has six distinct pairs of size and weight, so more than six opens means a
    // reopening. Regular 40 and bold 64 both return after two other fonts have been used.
    EXPECT_GT(cache.fontOpens(), 6u) << "a closed font was opened again";
}

TEST_F(TextTest, MissingFontLogsOnceAndDrawsNothing) {
    Log::SetConsoleEnabled(false);
    std::vector<std::string> lines;
    // The sink keeps every message of any level and writes into a local vector, so it has to be
    // removed before the test ends.
    int sink = Log::AddSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    TextCache::Instance().SetFontPaths("/nonexistent/font.ttf", "/nonexistent/bold.ttf");
    Text* t = Label("Play", {200, 80});
    EXPECT_FALSE(TextCache::Instance().GetLine("Play", 40, false));
    EXPECT_EQ(TextCache::Instance().MeasureWidth("Play", 40, false), 0);
    Engine::StepFrames(2);
    t->Layout(200, 80, 1);
    Log::RemoveSink(sink);
    Log::SetConsoleEnabled(true);
    // The direct calls, two frames and a layout all need the missing font, yet just one message
    // may appear.
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_FLOAT_EQ(t->preferredWidth(), 0);
}

}  // namespace
