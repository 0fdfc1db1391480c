// The level curve. Eight worlds of 500 levels: difficulty climbs slowly across the game and
// within each world, with a harder level every tenth and a breather after it. New mechanics
// arrive one at a time (most lessons have a level of their own), are featured for a stretch,
// and then join the pool that later levels mix from. Moves come from a rough model of how much
// a target asks per move, loosened on easy levels and tight on hard ones.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "LevelCurve.h"
#include "board/ItemKind.h"

namespace {

// splitmix64: fixed output on every platform, so the shipped levels never change by accident.
struct Rng {
    std::uint64_t state;
    // Next() adds the same constant that the seed is multiplied by, so seeds one apart give the
    // same stream shifted by one draw. Callers therefore multiply the level number by a large
    // factor: neighbouring levels in MakeLevel start 104729 draws apart, far more than one level
    // uses.
    explicit Rng(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Both ends are included: Range(0, 5) takes Next() % 6 and gives 0 to 5. hi must not be below
    // lo; with hi == lo - 1 the modulus would be zero.
    int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The result
    // can be 0 but never 1, so Chance(0) never hits and Chance(1) always does.
    double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
    bool Chance(double p) { return Unit() < p; }
};

// The values index kIntroduced, so both lists must keep the same order. The order also matters in
// MakeLevel, which scans it for the mechanic to feature and stops at the first hit; moving an
// entry changes generated levels.
enum Mechanic {
    kCookie,
    kLineBreaker,
    kBombBreaker,
    kRainbow,
    kXBreaker,
    kWaffle,
    kCollectible,
    kCage,
    kMarshmallow,
    kGingerbread,
    kChocolate,
    kRockCandy,
    kMechanicCount
};

// First level of each mechanic; the lesson levels sit on most of these.
constexpr int kIntroduced[kMechanicCount] = {1, 2, 3, 4, 41, 9, 13, 16, 31, 61, 76, 101};
constexpr int kHolesFrom = 8;
constexpr int kPassThroughFrom = 21;
// From these levels a waffle may be two or three layers thick; before the first it has a single
// layer.
constexpr int kWaffle2From = 26, kWaffle3From = 56;
constexpr int kChocolateLayersFrom = 90;

struct Shape {
    int from;  // first level that may use it
    std::vector<std::string> rows;
};

// 'x' floor, '-' pass-through, '.' hole. Every floor can be refilled from above, straight or by
// a diagonal slide, which the validator checks.
const std::vector<Shape>& Shapes() {
    // The first four must stay plain rectangles open from level 1: MakeLevel uses entry 0 on the
    // lowest levels and picks among entries 0 to 3 when it wants a plain board. The rest need not
    // be sorted by level, since they are filtered by `from`, but reordering them changes which
    // shape a level draws.
    static const std::vector<Shape> shapes = {
        {1, {"xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx"}},
        {1, {"xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"}},
        {1, {"xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx"}},
        {1, {"xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx"}},
        {kHolesFrom, {".xxxxxxx.", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", ".xxxxxxx."}},
        {kPassThroughFrom, {"xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxx.-.xxx", "xxx.-.xxx", "xxx.-.xxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx"}},
        {kHolesFrom, {"xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", ".xxxxxxx.", "..xxxxx.."}},
        {kHolesFrom + 4, {"xxxxxxxxx", "xxxxxxxxx", "xx.xxx.xx", "xx.xxx.xx", "xxxxxxxxx", "xx.xxx.xx", "xx.xxx.xx", "xxxxxxxxx", "xxxxxxxxx"}},
        {kHolesFrom + 10, {"xxxx.xxxx", "xxxx.xxxx", "xxxx.xxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxx.xxxx", "xxxx.xxxx", "xxxx.xxxx"}},
        {kPassThroughFrom, {"xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "---------", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx"}},
        {kPassThroughFrom, {"--xxxxx--", "-xxxxxxx-", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", ".xxxxxxx.", "..xxxxx.."}},
        {kPassThroughFrom + 5, {"----x----", "---xxx---", "--xxxxx--", "-xxxxxxx-", "xxxxxxxxx", ".xxxxxxx.", "..xxxxx..", "...xxx...", "....x...."}},
        {kPassThroughFrom + 10, {"xxxxxxxxx", "xxxxxxxxx", "xxx---xxx", "xxx---xxx", "xxxxxxxxx", "xxx---xxx", "xxx---xxx", "xxxxxxxxx", "xxxxxxxxx"}},
        {kPassThroughFrom + 20, {"xxxxxxxxx", "-xxxxxxx-", "--xxxxx--", "---xxx---", "---xxx---", "--xxxxx--", "-xxxxxxx-", "xxxxxxxxx"}},
        {kPassThroughFrom + 30, {"xxx-x-xxx", "xxx-x-xxx", "xxx-x-xxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxx-x-xxx", "xxx-x-xxx", "xxx-x-xxx"}},
        {kPassThroughFrom + 40, {"xxxx-xxxx", "xxxx-xxxx", "xxxx-xxxx", "xxxx-xxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx"}},
        {150, {"xx-----xx", "xxx---xxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxx...xxx", "xx.....xx"}},
        {200, {"xxxxxxxxx", "xxxxxxxxx", "-x-x-x-x-", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "-x-x-x-x-", "xxxxxxxxx", "xxxxxxxxx"}},
        {300, {"xxx---xxx", "xxx---xxx", "xxxxxxxxx", "xxxxxxxxx", "xx..-..xx", "xxxxxxxxx", "xxxxxxxxx", "xxx---xxx", "xxx---xxx"}},
        {400, {"xxxxxxx", "xxxxxxx", "xxxxxxx", "xx---xx", "xx---xx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx"}},
    };
    return shapes;
}

// Indexed by colour number 1 to 6; entry 0 is blank because 0 means no colour.
const char* kColourNames[7] = {"", "blue", "green", "orange", "purple", "red", "yellow"};

// Nearest multiple of step, but at least one step: RoundTo(62, 5) is 60 and RoundTo(1, 5) is 5, so
// a target or score never rounds down to zero.
int RoundTo(double v, int step) { return std::max(step, static_cast<int>(std::lround(v / step)) * step); }

struct Builder {
    LevelDesign& d;
    Rng& rng;
    int n;

    std::vector<int> FloorCells() const {
        std::vector<int> cells;
        for (int c = 0; c < d.width * d.height; ++c)
            if (d.Holds(c)) cells.push_back(c);
        return cells;
    }

    // Cells of a left-right mirrored pattern; keep(i, j) decides the left half.
    std::vector<int> Mirrored(const std::function<bool(int, int)>& keep) const {
        std::vector<int> cells;
        for (int i = 0; i < d.height; ++i)
            for (int j = 0; j < d.width; ++j) {
                // Folds the right half onto the left: with width 9, column 7 is judged as column
                // 1, and column 4 is its own mirror image. keep must answer the same for the same
                // arguments, or the two halves would differ.
                int jj = std::min(j, d.width - 1 - j);
                int c = d.Index(i, j);
                if (d.Holds(c) && keep(i, jj)) cells.push_back(c);
            }
        return cells;
    }

    // A region for an obstacle: bands, blocks, rings, scatter; `size` 0..1 asks for more cells.
    std::vector<int> Region(double size, int rowFrom, int rowTo) {
        // The pattern and the chequer seed are drawn whatever the pattern turns out to be. Only
        // the scatter draws more, one number for each candidate cell.
        int kind = rng.Range(0, 5);
        int h = d.height, w = d.width;
        // Number of rows the pattern aims for, at least one. With size 0.5 and rows 0 to 8 it is
        // lround(4.5) = 5, and the bottom band then covers rows 4 to 8.
        int band = std::max(1, static_cast<int>(std::lround(size * (rowTo - rowFrom + 1))));
        int seed = rng.Range(0, 1000);
        auto inRows = [&](int i) { return i >= rowFrom && i <= rowTo; };
        switch (kind) {
            case 0:  // bottom band
                return Mirrored([&](int i, int) { return inRows(i) && i > rowTo - band; });
            case 1:  // centre block
                // With band 5, width 9 and rows 0 to 8 this gives rows 2 to 6 and folded columns 1
                // to 4, which is columns 1 to 7 on the board.
                return Mirrored([&](int i, int j) {
                    return inRows(i) && std::abs(i - (rowFrom + rowTo) / 2) <= band / 2 && j >= (w / 2) - 1 - band / 2;
                });
            case 2:  // chequer
                // The seed decides which of the two chequer colours is filled. Since half the
                // cells are left out, the pattern reaches over twice the band's rows.
                return Mirrored([&](int i, int j) { return inRows(i) && (i + j + seed) % 2 == 0 && i > rowTo - 2 * band; });
            case 3:  // outer columns
                // Takes band / 2 + 1 columns on each side, so 3 for band 5, and leaves the first
                // allowed row clear.
                return Mirrored([&](int i, int j) { return inRows(i) && j < std::max(1, band / 2 + 1) && i >= rowFrom + 1; });
            case 4:  // ring
                return Mirrored([&](int i, int j) {
                    // At most five rows around the middle, clipped to the allowed ones. The size
                    // has no effect on this pattern.
                    int top = std::max(rowFrom, h / 2 - 2), bottom = std::min(rowTo, h / 2 + 2);
                    bool edge = (i == top || i == bottom) ? j >= 1 : (i > top && i < bottom && j == 1);
                    return edge;
                });
            default: {  // scatter
                std::vector<int> cells;
                // The random choice is made after mirroring, so this is the one pattern that is
                // not symmetric.
                for (int c : Mirrored([&](int i, int) { return inRows(i); }))
                    if (rng.Chance(0.25 + 0.35 * size)) cells.push_back(c);
                return cells;
            }
        }
    }

    // Keeps at most `count` cells, the lower ones first: obstacles low on the board cost more moves.
    static std::vector<int> Cap(std::vector<int> cells, int count) {
        // A higher index lies lower on the board, so sorting downwards puts the bottom cells in
        // front and the cut below drops the upper ones. A count of zero or less leaves nothing.
        std::stable_sort(cells.begin(), cells.end(), [](int a, int b) { return a > b; });
        if (static_cast<int>(cells.size()) > count) cells.resize(std::max(0, count));
        return cells;
    }

    // True while no mechanic has put an item of its own on the cell, which keeps a later one from
    // overwriting an earlier one. Cages live in a separate array, so callers that care check them
    // as well.
    bool FreeCookieCell(int c) const { return d.Holds(c) && d.items[c] == ITEM_TYPE::COOKIE_RAMDOM; }

    // 3x3 blocks of floor: each is room for the T or cross that makes an X breaker.
    int CrossRoom() const {
        int blocks = 0;
        for (int i = 0; i + 2 < d.height; ++i)
            for (int j = 0; j + 2 < d.width; ++j) {
                bool all = true;
                for (int a = 0; a < 3 && all; ++a)
                    for (int b = 0; b < 3 && all; ++b) all = d.Holds(d.Index(i + a, j + b));
                blocks += all;
            }
        return blocks;
    }

    // A cage or chocolate stops whatever would fall past it, treasures included.
    bool Stops(int c) const { return d.cages[c] != CAGE_TYPE::NONE || ItemKind::IsChocolate(d.items[c]); }

    // Whether an obstacle at cell c would close the last column down to a collection spot (the
    // floors of the bottom row). Chocolate of several layers takes as many hits, so treasures
    // would wait on the board for most of the level; a cage goes with one.
    bool ClosesLastTreasureColumn(int c) const {
        const int bottom = d.height - 1;
        int open = 0;
        bool closesOne = false;
        for (int j = 0; j < d.width; ++j) {
            if (!d.Holds(d.Index(bottom, j))) continue;
            bool stopped = false;
            for (int i = 0; i < d.height && !stopped; ++i) stopped = Stops(d.Index(i, j));
            if (stopped) continue;
            ++open;
            if (c % d.width == j) closesOne = true;
        }
        return open == 1 && closesOne;
    }
};

// kCookie opens at level 1, so the result is not empty for any n from 1 up. MakeLevel needs that,
// because it draws an index from it.
std::vector<int> Unlocked(int n) {
    std::vector<int> m;
    for (int k = 0; k < kMechanicCount; ++k)
        if (n >= kIntroduced[k]) m.push_back(k);
    return m;
}

}  // namespace

// Adds a slope over the whole game, a smaller one inside the world and the adjustments below. With
// 4000 levels, level 2000 gets 0.08 + 0.25 + 0.15 + 0.18, about 0.66, while level 2001 opens a
// world and follows a wall, and so drops to about 0.20; the random part then moves each by up to
// 0.05.
double LevelDifficulty(int n) {
    if (n <= 0 || n > kLevelCount) return 0.3;
    int inWorld = (n - 1) % kLevelsPerWorld;
    double d = 0.08 + 0.5 * (static_cast<double>(n) / kLevelCount) + 0.15 * (inWorld / 500.0);
    if (n % 10 == 0) d += 0.18;  // every tenth level is a wall
    if (n % 10 == 1) d -= 0.08;  // and the next one a breather
    if (inWorld < 10) d -= 0.05;  // a new world opens gently
    // A generator of its own, so that asking for the difficulty neither depends on nor disturbs
    // the draws that build the level.
    Rng rng(static_cast<std::uint64_t>(n) * 7919u + 17u);
    d += (rng.Unit() - 0.5) * 0.1;
    // Holds the start of the game down even on the tenth levels: level 20 would come to about 0.27
    // without it.
    if (n <= 30) d = std::min(d, 0.2);
    return std::clamp(d, 0.0, 1.0);
}

// Must run last, because the scores, the world number and the text are all derived from the moves,
// targets and number already in the design.
void FinishLevel(LevelDesign& d, const ScoreTuning& tuning) {
    // A move clears a line or two with some cascade: about six pieces' worth of score.
    const double perMove = 6.0 * tuning.scoreItem;
    // The three scores never decrease. With scoreItem 10 and 20 moves the expected score is 1200,
    // which gives 500, 900 and 1400. At very small values rounding can make them equal.
    d.score1 = RoundTo(0.4 * d.moves * perMove, 100);
    d.score2 = std::max(d.score1, RoundTo(0.75 * d.moves * perMove, 100));
    d.score3 = std::max(d.score2, RoundTo(1.15 * d.moves * perMove, 100));
    // World number counted from 1: level 500 is still in world 1 and level 501 starts world 2.
    // Numbers outside the curve use 1.
    d.cake = d.number >= 1 && d.number <= kLevelCount ? (d.number - 1) / kLevelsPerWorld + 1 : 1;

    std::string text;
    for (const DesignTarget& t : d.targets) {
        // These two have no wording of their own and would leave a bare number in the text.
        if (t.type == TARGET_TYPE::NONE || t.type == TARGET_TYPE::SCORE) continue;
        const bool one = t.amount == 1;
        std::string part = std::to_string(t.amount) + " ";
        switch (t.type) {
            case TARGET_TYPE::COOKIE: part += std::string(kColourNames[t.color]) + (one ? " cookie" : " cookies"); break;
            case TARGET_TYPE::MARSHMALLOW: part += one ? "marshmallow" : "marshmallows"; break;
            case TARGET_TYPE::WAFFLE: part += one ? "waffle layer" : "waffle layers"; break;
            // For a collectible the colour field holds the treasure's number, not a colour.
            case TARGET_TYPE::COLLECTIBLE: part += (one ? "treasure #" : "treasures #") + std::to_string(t.color); break;
            case TARGET_TYPE::COLUMN_ROW_BREAKER: part += one ? "striped cookie" : "striped cookies"; break;
            case TARGET_TYPE::BOMB_BREAKER: part += one ? "bomb cookie" : "bomb cookies"; break;
            case TARGET_TYPE::X_BREAKER: part += one ? "cross cookie" : "cross cookies"; break;
            case TARGET_TYPE::CAGE: part += one ? "cage" : "cages"; break;
            case TARGET_TYPE::RAINBOW: part += one ? "rainbow cookie" : "rainbow cookies"; break;
            case TARGET_TYPE::GINGERBREAD: part += one ? "gingerbread man" : "gingerbread men"; break;
            case TARGET_TYPE::CHOCOLATE: part += one ? "chocolate layer" : "chocolate layers"; break;
            case TARGET_TYPE::ROCK_CANDY: part += one ? "rock candy" : "rock candies"; break;
            default: break;
        }
        text += (text.empty() ? "" : ", ") + part;
    }
    // Reads for example "Collect 40 red cookies, 2 cages in 25 moves".
    d.targetText = "Collect " + text + " in " + std::to_string(d.moves) + " moves";
}

// The developer's level: one board with every floor, obstacle and special piece on it.
LevelDesign MakeDebugLevel(const ScoreTuning& tuning) {
    LevelDesign d;
    d.number = kDebugLevel;
    d.SetShape({"xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xx-----xx", "xxxxxxxxx", "xxxxxxxxx", "x.xxxxx.x",
                "xxxxxxxxx", "xxxxxxxxx"});
    // Five colours are in play and the sixth stays off; the gingerbread flags below copy the same
    // choice.
    for (int k = 0; k < 6; ++k) d.cookieFlags[k] = k < 5 ? 1 : 0;
    d.items[d.Index(0, 4)] = ITEM_TYPE::COLLECTIBLE_1;
    d.items[d.Index(1, 1)] = ITEM_TYPE::COOKIE_1_ROW_BREAKER;
    d.items[d.Index(1, 2)] = ITEM_TYPE::COOKIE_2_COLUMN_BREAKER;
    d.items[d.Index(1, 6)] = ITEM_TYPE::COOKIE_3_BOMB_BREAKER;
    d.items[d.Index(1, 7)] = ITEM_TYPE::COOKIE_4_X_BREAKER;
    d.items[d.Index(2, 4)] = ITEM_TYPE::COOKIE_RAINBOW;
    d.items[d.Index(4, 0)] = d.items[d.Index(4, 8)] = ITEM_TYPE::MARSHMALLOW;
    d.items[d.Index(5, 3)] = ITEM_TYPE::CHOCOLATE_2_LAYER;
    d.items[d.Index(5, 5)] = ITEM_TYPE::CHOCOLATE_1_LAYER;
    d.items[d.Index(6, 4)] = ITEM_TYPE::ROCK_CANDY_RANDOM;
    d.items[d.Index(6, 2)] = ITEM_TYPE::ROCK_CANDY_5;
    d.items[d.Index(7, 4)] = ITEM_TYPE::GINGERBREAD_RANDOM;
    for (int j = 2; j <= 6; ++j) d.cages[d.Index(4, j)] = CAGE_TYPE::CAGE_1;
    for (int j = 0; j < 9; ++j) {
        // Layers run 1, 2, 3 across the nine columns, 18 in total, which is the waffle target
        // below. Change one and the other has to follow.
        d.waffles[d.Index(8, j)] = static_cast<WAFFLE_TYPE>(1 + j % 3);
        d.collectColumnMarkers.push_back(j);
        d.gingerbreadMarkers.push_back(j);
    }
    d.hasGingerbread = true;
    for (int k = 0; k < 6; ++k) d.gingerbreadFlags[k] = d.cookieFlags[k];
    d.gingerbreadMax = 2;
    d.collectibleMaxOnBoard = 2;
    d.moves = 45;
    d.targets[0] = {TARGET_TYPE::WAFFLE, 18, 0};
    d.targets[1] = {TARGET_TYPE::COLLECTIBLE, 2, 1};
    d.targets[2] = {TARGET_TYPE::GINGERBREAD, 3, 0};
    // Counts layers, not pieces: the two chocolates placed above have 2 and 1.
    d.targets[3] = {TARGET_TYPE::CHOCOLATE, 3, 0};
    FinishLevel(d, tuning);
    return d;
}

LevelDesign MakeLevel(int n, const ScoreTuning& tuning) {
    if (IsTutorialLevel(n)) return MakeTutorialLevel(n, tuning);
    if (n == kDebugLevel) return MakeDebugLevel(tuning);

    LevelDesign d;
    d.number = n;
    Rng rng(static_cast<std::uint64_t>(n) * 104729u + 7u);
    const int at = n;
    const double diff = LevelDifficulty(n);

    // Board shape: plain rectangles first, the odd shapes once holes are known.
    std::vector<const Shape*> shapes;
    for (const Shape& s : Shapes())
        if (s.from <= at) shapes.push_back(&s);
    const Shape* shape = shapes[0];
    if (at >= kHolesFrom && !rng.Chance(at < 100 ? 0.5 : 0.3)) shape = shapes[rng.Range(0, static_cast<int>(shapes.size()) - 1)];
    else if (at >= 5) shape = shapes[rng.Range(0, std::min<int>(3, static_cast<int>(shapes.size()) - 1))];
    d.SetShape(shape->rows);

    // Colours: four to start, five and six become common further on.
    int colours = 4;
    if (at >= 40) {
        double p6 = std::clamp((at - 800) / 6000.0, 0.0, 0.35);
        double p5 = std::clamp(0.25 + at / 3000.0, 0.0, 0.75);
        double r = rng.Unit();
        colours = r < p6 ? 6 : (r < p6 + p5 ? 5 : 4);
        if (diff > 0.75 && colours == 6) colours = 5;  // a wall with six colours and few moves is luck, not skill
    }
    // Which colours: a rotating window so that every colour gets its turn.
    int first = rng.Range(0, 5);
    for (int k = 0; k < 6; ++k) d.cookieFlags[k] = 0;
    for (int k = 0; k < colours; ++k) d.cookieFlags[(first + k) % 6] = 1;
    std::vector<int> levelColours;
    for (int k = 0; k < 6; ++k)
        if (d.cookieFlags[k]) levelColours.push_back(k + 1);
    for (int k = 0; k < 6; ++k) d.cookieWeights[k] = 10;
    if (at >= 300 && rng.Chance(0.25)) d.cookieWeights[levelColours[rng.Range(0, colours - 1)] - 1] = 14;

    // Mechanics: a newly introduced one is featured for a while, then everything mixes.
    std::vector<int> pool = Unlocked(at);
    std::vector<int> chosen;
    for (int k = 0; k < kMechanicCount; ++k)
        if (at >= kIntroduced[k] && at < kIntroduced[k] + 15 && k != kCookie &&
            (at == kIntroduced[k] || rng.Chance(0.75))) {
            chosen.push_back(k);
            break;
        }
    int want = 1;
    double r = rng.Unit();
    if (at >= 20) want = r < 0.45 ? 1 : (r < 0.85 ? 2 : 3);
    if (at >= 1000 && r > 0.93) want = 4;
    int guard = 0;
    while (static_cast<int>(chosen.size()) < want && guard++ < 50) {
        int m = pool[rng.Range(0, static_cast<int>(pool.size()) - 1)];
        if (std::find(chosen.begin(), chosen.end(), m) != chosen.end()) continue;
        // Two "make a special" targets together ask too much luck.
        bool special = m == kLineBreaker || m == kBombBreaker || m == kRainbow || m == kXBreaker;
        bool hasSpecial = std::any_of(chosen.begin(), chosen.end(), [](int c) {
            return c == kLineBreaker || c == kBombBreaker || c == kRainbow || c == kXBreaker;
        });
        if (special && hasSpecial) continue;
        chosen.push_back(m);
    }

    Builder b{d, rng, at};
    // An X breaker needs five pieces of one colour in a T or cross. On a board split by holes into
    // narrow parts there are few 3x3 blocks for it, and with six colours it hardly ever comes.
    const bool asksCross = std::find(chosen.begin(), chosen.end(), kXBreaker) != chosen.end();
    if (colours == 6 && asksCross && b.CrossRoom() < 10) {
        colours = 5;
        d.cookieFlags[(first + 5) % 6] = 0;
        levelColours.clear();
        for (int k = 0; k < 6; ++k)
            if (d.cookieFlags[k]) levelColours.push_back(k + 1);
    }
    const bool hasTreasure = std::find(chosen.begin(), chosen.end(), kCollectible) != chosen.end();
    const int lastRow = d.height - 1;
    const double size = 0.3 + 0.6 * diff;
    const double boardFactor = std::clamp(std::sqrt(81.0 / b.FloorCells().size()), 1.0, 1.3);
    const double cookiesPerMove = 7.5 / colours;
    std::vector<double> effort;
    // Moves of work one target may ask for, so that several targets together still fit the move limit.
    const double capEffort = 26.0 / std::sqrt(static_cast<double>(std::max<size_t>(1, chosen.size())));
    auto capCount = [&](double overhead, double perMove) {
        return std::max(3, static_cast<int>((capEffort - overhead) * perMove));
    };
    int slot = 0;
    auto target = [&](TARGET_TYPE t, int amount, int colour, double moves) {
        if (slot >= 4 || amount <= 0) return;
        d.targets[slot++] = DesignTarget{t, amount, colour};
        effort.push_back(moves);
    };

    for (int m : chosen) {
        switch (m) {
            case kCookie: {
                int colour = levelColours[rng.Range(0, colours - 1)];
                bool taken = false;
                for (int s = 0; s < slot; ++s)
                    if (d.targets[s].type == TARGET_TYPE::COOKIE && d.targets[s].color == colour) taken = true;
                if (taken) break;
                double work = std::min(capEffort, rng.Range(10, 18) + 8 * diff);
                int amount = RoundTo(work * cookiesPerMove, 5);
                target(TARGET_TYPE::COOKIE, amount, colour, amount / cookiesPerMove);
                break;
            }
            case kLineBreaker: {
                int k = 1 + rng.Range(0, 1 + static_cast<int>(3 * diff));
                target(TARGET_TYPE::COLUMN_ROW_BREAKER, k, 0, 4 + 4.0 * k);
                break;
            }
            case kBombBreaker: {
                int k = 1 + rng.Range(0, 1 + static_cast<int>(2 * diff));
                target(TARGET_TYPE::BOMB_BREAKER, k, 0, 5 + 5.0 * k);
                break;
            }
            case kRainbow: {
                int k = 1 + (diff > 0.6 ? rng.Range(0, 1) : 0);
                target(TARGET_TYPE::RAINBOW, k, 0, 7 + 8.0 * k);
                break;
            }
            case kXBreaker: {
                int k = 1 + rng.Range(0, 1 + static_cast<int>(diff));
                target(TARGET_TYPE::X_BREAKER, k, 0, 6 + 6.0 * k);
                break;
            }
            case kWaffle: {
                auto cells = Builder::Cap(b.Region(size, 0, lastRow), capCount(3, 1.3));
                int maxLayers = at >= kWaffle3From ? 3 : (at >= kWaffle2From ? 2 : 1);
                int layers = 0;
                const int layerCap = capCount(3, 1.3);
                for (int c : cells) {
                    int l = 1;
                    if (maxLayers > 1 && rng.Chance(0.2 + 0.5 * diff)) l = rng.Range(2, maxLayers);
                    if (layers + l > layerCap) break;
                    d.waffles[c] = static_cast<WAFFLE_TYPE>(l);
                    layers += l;
                }
                target(TARGET_TYPE::WAFFLE, layers, 0, 3 + layers / 1.3);
                break;
            }
            case kCage: {
                int count = 0;
                for (int c : Builder::Cap(b.Region(size * 0.8, 1, lastRow), capCount(2, 1.1)))
                    if (b.FreeCookieCell(c) && d.cages[c] == CAGE_TYPE::NONE) {
                        d.cages[c] = CAGE_TYPE::CAGE_1;
                        ++count;
                    }
                target(TARGET_TYPE::CAGE, count, 0, 2 + count / 1.1);
                break;
            }
            case kMarshmallow: {
                int count = 0;
                for (int c : Builder::Cap(b.Region(size * 0.7, 1, lastRow), capCount(2, 1.4) - 4))
                    if (b.FreeCookieCell(c) && d.cages[c] == CAGE_TYPE::NONE) {
                        d.items[c] = ITEM_TYPE::MARSHMALLOW;
                        ++count;
                    }
                int extra = rng.Range(0, 4 + static_cast<int>(10 * diff));
                d.marshmallowMoreThanTarget = rng.Range(0, 2);
                int amount = std::min(count + extra, std::max(count, capCount(2, 1.4)));
                if (amount < 6) amount = 6;
                target(TARGET_TYPE::MARSHMALLOW, amount, 0, 2 + amount / 1.4);
                break;
            }
            case kCollectible: {
                std::vector<int> bottom;
                for (int j = 0; j < d.width; ++j)
                    if (d.Holds(d.Index(lastRow, j))) bottom.push_back(j);
                if (bottom.empty()) break;
                d.collectColumnMarkers = bottom;
                int kinds = (diff > 0.5 && rng.Chance(0.4)) ? 2 : 1;
                int base = 1 + ((at / 25) % 20);
                for (int k = 0; k < kinds; ++k) {
                    int number = (base + 7 * k - 1) % 20 + 1;
                    int amount = rng.Range(2, 3 + static_cast<int>(3 * diff));
                    // One starts on the board, near the top, in a column that leads down to a
                    // collection spot (one over a hole would have to be worked across); the rest drop in.
                    for (int tries = 0; tries < 20; ++tries) {
                        int c = d.Index(rng.Range(0, 1), rng.Range(0, d.width - 1));
                        if (b.FreeCookieCell(c) && d.cages[c] == CAGE_TYPE::NONE && d.Holds(d.Index(lastRow, c % d.width))) {
                            d.items[c] = ItemKind::CollectibleOfNumber(number);
                            break;
                        }
                    }
                    target(TARGET_TYPE::COLLECTIBLE, amount, number, 3 + 2.6 * amount);
                }
                d.collectibleMaxOnBoard = 2 + kinds;
                break;
            }
            case kGingerbread: {
                std::vector<int> bottom;
                for (int j = 0; j < d.width; ++j)
                    if (d.Holds(d.Index(lastRow, j))) bottom.push_back(j);
                if (bottom.empty()) break;
                d.hasGingerbread = true;
                for (int k = 0; k < 6; ++k) d.gingerbreadFlags[k] = d.cookieFlags[k];
                d.gingerbreadMarkers = bottom;
                d.gingerbreadMax = 2 + static_cast<int>(2 * diff);
                int placed = 0;
                for (int tries = 0; tries < 30 && placed < 2; ++tries) {
                    int c = d.Index(rng.Range(d.height / 2, lastRow), rng.Range(0, d.width - 1));
                    if (b.FreeCookieCell(c) && d.cages[c] == CAGE_TYPE::NONE) {
                        d.items[c] = ITEM_TYPE::GINGERBREAD_RANDOM;
                        ++placed;
                    }
                }
                int amount = rng.Range(3, 5 + static_cast<int>(5 * diff));
                target(TARGET_TYPE::GINGERBREAD, amount, 0, 3 + 2.2 * amount);
                break;
            }
            case kChocolate: {
                int layers = 0;
                int maxLayers = at >= kChocolateLayersFrom ? std::min(6, 2 + at / 600) : 1;
                const int layerCap = capCount(3, 1.2);
                for (int c : b.Region(size * 0.6, 2, lastRow))
                    if (b.FreeCookieCell(c) && d.cages[c] == CAGE_TYPE::NONE && !(hasTreasure && b.ClosesLastTreasureColumn(c))) {
                        int l = maxLayers > 1 && rng.Chance(0.3 + 0.4 * diff) ? rng.Range(2, maxLayers) : 1;
                        if (layers + l > layerCap) break;
                        d.items[c] = ItemKind::ChocolateOfLayers(l);
                        layers += l;
                    }
                target(TARGET_TYPE::CHOCOLATE, layers, 0, 3 + layers / 1.2);
                break;
            }
            case kRockCandy: {
                int count = 0;
                for (int c : Builder::Cap(b.Region(size * 0.5, 2, lastRow), capCount(3, 0.9)))
                    if (b.FreeCookieCell(c) && d.cages[c] == CAGE_TYPE::NONE) {
                        d.items[c] = rng.Chance(0.5) ? ITEM_TYPE::ROCK_CANDY_RANDOM
                                                     : ItemKind::RockCandyOfColor(levelColours[rng.Range(0, colours - 1)]);
                        ++count;
                    }
                target(TARGET_TYPE::ROCK_CANDY, count, 0, 3 + count / 0.9);
                break;
            }
            default:
                break;
        }
    }
    if (slot == 0) {  // an obstacle that found no room: fall back to cookies
        int colour = levelColours[rng.Range(0, colours - 1)];
        int amount = RoundTo((12 + 8 * diff) * cookiesPerMove, 5);
        target(TARGET_TYPE::COOKIE, amount, colour, amount / cookiesPerMove);
    }

    // Targets run side by side, so the longest counts fully and the others in part.
    std::sort(effort.rbegin(), effort.rend());
    double total = effort[0];
    for (size_t i = 1; i < effort.size(); ++i) total += 0.6 * effort[i];
    double slack = 1.45 - 0.5 * diff;
    d.moves = std::clamp(static_cast<int>(std::ceil(total * boardFactor * slack)), 12, 45);

    FinishLevel(d, tuning);
    return d;
}
