/*
 * Tests text from three sides: breaking into lines with a made-up measure, laying out a Text
 * against a rectangle, and the cache of rendered lines. The cache is a single instance that
 * outlives a test, so its limits and fonts are set again once a test has changed them. A log sink
 * counts the messages when a font is missing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sys/Log.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextCache.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UITestSupport.h"

namespace {

using Lines = std::vector<std::string>;

struct BreakCase {
    const char* text;
    float width;
    bool wrap;
    Lines expected;
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << '"' << c.text << "\" in " << c.width; }

class LineBreaking : public ::testing::TestWithParam<BreakCase> {};

// Every character 10 pixels wide.
TEST_P(LineBreaking, BreaksAtNewlinesAndSpaces) {
    const BreakCase& c = GetParam();
    // Counts bytes, which equal characters here because the texts are plain ASCII.
    auto measure = [](std::string_view s) { return 10.0f * s.size(); };
    EXPECT_EQ(TextLayout::BreakLines(c.text, c.width, c.wrap, measure), c.expected) << c.text;
}

// At width 120 twelve characters fit: "Get three" takes 90 and adding " stars" would take 150, so
// the line breaks there. A word wider than the line is cut every five characters at width 50, and
// the spaces at a break belong to neither line.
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
    // Font paths belong to the shared cache, so the defaults are put back after each test;
    // otherwise a bad path set by one would reach the next.
    void TearDown() override {
        TextCache::Instance().SetFontPaths(TextCache::kDefaultRegular, TextCache::kDefaultBold);
        UIFixture::TearDown();
    }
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
    EXPECT_GT(wide->preferredWidth(), t->preferredWidth() * 2);
}

TEST_F(TextTest, BestFitShrinksUntilTheTextFits) {
    Text* t = Label("Excellent!", {120, 40});
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 8;
    t->resizeTextMaxSize = 60;
    // Overflow keeps the word on one line, so the fit has to come from a smaller font and not from
    // wrapping.
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    t->Layout(120, 40, 1);
    int fitted = t->cachedFontSize();
    EXPECT_LT(fitted, 40);
    EXPECT_GE(fitted, 8);
    EXPECT_LE(TextCache::Instance().MeasureWidth("Excellent!", fitted, false), 120);
    EXPECT_GT(TextCache::Instance().MeasureWidth("Excellent!", fitted + 1, false), 120) << "the largest that fits";
}

TEST_F(TextTest, LinesBeyondTheRectangleAreCutUnlessOverflowIsAllowed) {
    Text* t = Label("1\n2\n3\n4\n5", {100, 100}, 40);
    t->Layout(100, 100, 1);
    // Two 40 px lines fit in 100 and a third would not.
    EXPECT_EQ(t->lines().size(), 2u);
    t->verticalOverflow = VerticalWrapMode::Overflow;
    t->Layout(100, 100, 1);
    EXPECT_EQ(t->lines().size(), 5u);
}

TEST_F(TextTest, CacheHandsOutTheSameTextureForTheSameLine) {
    TextCache& cache = TextCache::Instance();
    // Earlier tests may have filled the cache, so it is emptied and its counters zeroed before
    // hits are counted.
    cache.Clear();
    cache.ResetStats();
    auto a = cache.GetLine("x25", 32, true);
    auto b = cache.GetLine("x25", 32, true);
    // The size is part of the key: 33 after 32 is a miss, which makes two misses and one hit.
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
    // Room for one and a half lines: two words of five letters cannot both stay.
    cache.SetByteBudget(one + one / 2);
    cache.GetLine("secnd", 32, false);
    EXPECT_EQ(cache.size(), 1u) << "over the memory budget the older line goes";
    EXPECT_EQ(cache.GetLine("secnd", 32, false).get(), cache.GetLine("secnd", 32, false).get());
    cache.SetByteBudget(32u << 20);
}

TEST_F(TextTest, MissingFontLogsOnceAndDrawsNothing) {
    Log::SetConsoleEnabled(false);
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    TextCache::Instance().SetFontPaths("/nonexistent/font.ttf", "/nonexistent/bold.ttf");
    Text* t = Label("Play", {200, 80});
    EXPECT_FALSE(TextCache::Instance().GetLine("Play", 40, false));
    EXPECT_EQ(TextCache::Instance().MeasureWidth("Play", 40, false), 0);
    Engine::StepFrames(2);
    t->Layout(200, 80, 1);
    // The sink writes to a local vector, so it has to go before that vector does.
    Log::RemoveSink(sink);
    Log::SetConsoleEnabled(true);
    // Two lookups, two frames and a layout ran without the font, yet one message is allowed.
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_FLOAT_EQ(t->preferredWidth(), 0);
}

}  // namespace
