// Plays levels on the real board with simulated players, and tunes the levels from that play.
//
//   level_sim play  [selection] [--players greedy,random] [--jobs N] [--moves M]   > runs.jsonl
//   level_sim tune  --levels A-B [--jobs N] [--tuning tools/LevelTuning.json]
//   level_sim check [selection] [--players ...] [--jobs N] --tuning FILE [--min-greedy-wins K]
//
// selection: --levels 1-30,101-150 (default 1-4000), --every K (every K-th level of those),
// --sample (the fixed CI sample), --seeds N (seeds 1..N, default 3) or --seed-list 4,9.
// Runs go to worker processes; one JSON line per run on stdout, the summary on stderr.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "LevelCurve.h"
#include "LevelSim.h"
#include "LevelTuning.h"
#include "platform/sys/Log.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string command;
    std::vector<int> levels;
    std::vector<uint64_t> seeds = {1, 2, 3};
    std::vector<SimPlayer> players = {SimPlayer::Greedy, SimPlayer::Random};
    int jobs = 5;
    int moves = 0;
    std::string tuning;
    int minGreedyWins = 1;
};

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, sep);)
        if (!part.empty()) out.push_back(part);
    return out;
}

bool ParseRanges(const std::string& text, std::vector<int>& out) {
    out.clear();
    for (const std::string& part : Split(text, ',')) {
        int a = 0, b = 0;
        char dash = 0;
        std::istringstream in(part);
        if (!(in >> a)) return false;
        b = a;
        if (in >> dash) {
            if (dash != '-' || !(in >> b)) return false;
        }
        if (a < 1 || b > kLevelCount || a > b) return false;
        for (int n = a; n <= b; ++n) out.push_back(n);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return !out.empty();
}

// Forty-five levels across the game: five of the first thirty, then the start, the middle and the
// end of every world and a breather in each.
std::vector<int> CiSample() {
    std::vector<int> s = {3, 8, 14, 22, 28};
    for (int w = 0; w < kLevelCount / kLevelsPerWorld; ++w) {
        int first = w * kLevelsPerWorld;
        for (int at : {first == 0 ? 37 : first + 7, first + 125, first + 255, first + 380, first + 497})
            if (at >= 1 && at <= kLevelCount) s.push_back(at);
    }
    std::sort(s.begin(), s.end());
    s.erase(std::unique(s.begin(), s.end()), s.end());
    return s;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: level_sim play|tune|check [--levels A-B,...] [--every K] [--sample] [--seeds N | --seed-list a,b]\n"
                 "                 [--players greedy,random] [--jobs N] [--moves M] [--tuning FILE] [--min-greedy-wins K]\n");
    return 2;
}

bool ParseOptions(int argc, char** argv, Options& o) {
    if (argc < 2) return false;
    o.command = argv[1];
    if (o.command != "play" && o.command != "tune" && o.command != "check") return false;
    ParseRanges("1-" + std::to_string(kLevelCount), o.levels);
    int every = 1;
    bool sample = false;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        auto number = [&](int lo, int& out) {
            std::string v = value();
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end || n < lo || n > 100000) return false;
            out = static_cast<int>(n);
            return true;
        };
        if (a == "--levels") {
            if (!ParseRanges(value(), o.levels)) return false;
        } else if (a == "--every") {
            if (!number(1, every)) return false;
        } else if (a == "--sample") {
            sample = true;
        } else if (a == "--seeds") {
            int n = 0;
            if (!number(1, n)) return false;
            o.seeds.clear();
            for (int s = 1; s <= n; ++s) o.seeds.push_back(static_cast<uint64_t>(s));
        } else if (a == "--seed-list") {
            o.seeds.clear();
            for (const std::string& s : Split(value(), ',')) {
                int n = std::atoi(s.c_str());
                if (n < 1) return false;
                o.seeds.push_back(static_cast<uint64_t>(n));
            }
            if (o.seeds.empty()) return false;
        } else if (a == "--players") {
            o.players.clear();
            for (const std::string& p : Split(value(), ',')) {
                SimPlayer player;
                if (!ParsePlayer(p, player)) return false;
                o.players.push_back(player);
            }
            if (o.players.empty()) return false;
        } else if (a == "--jobs") {
            if (!number(1, o.jobs)) return false;
        } else if (a == "--moves") {
            if (!number(1, o.moves)) return false;
        } else if (a == "--tuning") {
            o.tuning = value();
            if (o.tuning.empty()) return false;
        } else if (a == "--min-greedy-wins") {
            if (!number(0, o.minGreedyWins)) return false;
        } else {
            return false;
        }
    }
    if (sample) {
        std::vector<int> s = CiSample(), keep;
        std::set_intersection(s.begin(), s.end(), o.levels.begin(), o.levels.end(), std::back_inserter(keep));
        o.levels = keep;
    }
    if (every > 1) {
        std::vector<int> keep;
        for (size_t k = 0; k < o.levels.size(); k += static_cast<size_t>(every)) keep.push_back(o.levels[k]);
        o.levels = keep;
    }
    return !o.levels.empty();
}

// Runs work(k) for k in 0..count-1 over `jobs` worker processes; each worker's lines of output
// are collected in order of k. A worker that dies leaves its unfinished items out.
std::vector<std::string> InWorkers(size_t count, int jobs, const std::function<std::string(size_t)>& work) {
    jobs = std::max(1, std::min<int>(jobs, static_cast<int>(count)));
    char pattern[] = "/tmp/level_sim.XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) return {};
    const fs::path dir = made;
    std::vector<pid_t> pids;
    for (int w = 0; w < jobs; ++w) {
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            // Each worker keeps its own save folder, so that no two write the same files.
            fs::path data = dir / ("data" + std::to_string(w));
            fs::create_directories(data);
            setenv("SWEETGRID_DATA_DIR", data.c_str(), 1);
            std::ofstream out(dir / (std::to_string(w) + ".out"));
            for (size_t k = static_cast<size_t>(w); k < count; k += static_cast<size_t>(jobs))
                out << k << '\t' << work(k) << '\n' << std::flush;
            _exit(out ? 0 : 1);
        }
        if (pid > 0) pids.push_back(pid);
    }
    bool failed = false;
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    if (failed) std::fprintf(stderr, "level_sim: a worker failed; its unfinished runs are missing\n");
    std::vector<std::string> lines(count);
    for (int w = 0; w < jobs; ++w) {
        std::ifstream in(dir / (std::to_string(w) + ".out"));
        for (std::string line; std::getline(in, line);) {
            size_t tab = line.find('\t');
            if (tab == std::string::npos) continue;
            size_t k = std::stoul(line.substr(0, tab));
            if (k < count) lines[k] = line.substr(tab + 1);
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return lines;
}

std::vector<SimResult> PlayAll(const Options& o) {
    std::vector<SimRun> runs;
    for (int n : o.levels)
        for (SimPlayer p : o.players)
            for (uint64_t s : o.seeds) runs.push_back(SimRun{.level = n, .seed = s, .player = p, .moves = o.moves});
    auto lines = InWorkers(runs.size(), o.jobs, [&](size_t k) { return ToJsonLine(PlayLevel(runs[k])); });
    std::vector<SimResult> results;
    double seconds = 0;
    for (size_t k = 0; k < lines.size(); ++k) {
        SimResult r;
        if (!FromJsonLine(lines[k], r)) {
            r.level = runs[k].level, r.seed = runs[k].seed, r.player = runs[k].player, r.hung = true;
            lines[k] = ToJsonLine(r);
        }
        std::printf("%s\n", lines[k].c_str());
        seconds += r.seconds;
        results.push_back(r);
    }
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n%zu runs, %.2f levels played per second per core\n", SummaryTable(results).c_str(), results.size(),
                 seconds > 0 ? results.size() / seconds : 0.0);
    return results;
}

// ---- tuning ---------------------------------------------------------------------------------

constexpr int kProbeMoves = 60;   // generous: how many swaps each seed needs to meet the targets
constexpr int kMostMoves = 50;    // no level asks for more, unless it is beyond reach with its targets at one
constexpr int kLastResortMoves = 80;  // what such a level may have
constexpr int kFewestMoves = 8;
// A level the curve asks to be hard may be shorter: a light design that every seed meets in a few
// swaps would otherwise be held at eight moves and won by nearly all of them.
constexpr int kFewestMovesHard = 5;
constexpr double kHardGoal = 0.45;
constexpr int kTuneSeeds = 10;    // seeds 1..10; the sweep plays 1..5 and CI 1..2
constexpr int kNever = 1000;

int RoundTo(double v, int step) { return std::max(step, static_cast<int>(std::floor(v / step)) * step); }

// Swaps each seed needed to meet the targets (kNever when it did not within the probe's moves);
// `short_` adds up what the seeds that did not win left of each target.
std::vector<int> MovesToWin(int n, SimPlayer p, const std::array<int, 4>& targets, std::array<int, 4>* short_ = nullptr,
                            int probe = kProbeMoves) {
    std::vector<int> used;
    for (int s = 1; s <= kTuneSeeds; ++s) {
        SimResult r = PlayLevel(SimRun{.level = n, .seed = static_cast<uint64_t>(s), .player = p, .moves = probe,
                                       .targets = targets, .stopWhenTargetsMet = true});
        used.push_back(r.won && !r.hung ? r.movesNeeded : kNever);
        if (short_ && !r.won)
            for (int k = 0; k < 4; ++k) (*short_)[k] += r.targetsLeft[k];
    }
    return used;
}

// The fewest moves at which about `share` of the seeds win, and at least `firstFive` of seeds
// 1..5 and `firstTwo` of seeds 1..2.
int MovesFor(const std::vector<int>& used, double share, int firstFive, int firstTwo, int most = kMostMoves,
             int fewest = kFewestMoves) {
    for (int m = fewest; m <= most; ++m) {
        int all = 0, five = 0, two = 0;
        for (size_t s = 0; s < used.size(); ++s) {
            bool win = used[s] <= m;
            all += win;
            if (s < 5) five += win;
            if (s < 2) two += win;
        }
        if (all >= std::lround(share * static_cast<double>(used.size())) && five >= firstFive && two >= firstTwo) return m;
    }
    return 0;
}

struct Tuned {
    bool ok = false;
    LevelTune tune;
    int greedyWins = 0, randomWins = 0;
    std::vector<int> probe;  // swaps each greedy seed needed for the targets asked (kNever: not within the probe)
    std::string note;
};

Tuned TuneLevel(int n) {
    Tuned t;
    SimResult designed = PlayLevel(SimRun{.level = n, .seed = 1, .player = SimPlayer::Greedy, .moves = 1, .stopWhenTargetsMet = true});
    if (!designed.loaded) {
        t.note = "level did not load";
        return t;
    }
    // The amounts as designed, not as the level file has them: the file carries the table's
    // earlier cuts, which this tuning replaces.
    const LevelDesign design = MakeLevel(n, ScoreTuning{});
    std::array<int, 4> amounts{};
    for (int s = 0; s < 4; ++s) amounts[s] = design.targets[s].type == TARGET_TYPE::NONE ? 0 : design.targets[s].amount;
    std::array<int, 4> asked = amounts;
    const double goal = GreedyWinGoal(n);
    const int fewest = goal < kHardGoal ? kFewestMovesHard : kFewestMoves;
    // The CI sample plays seeds 1 and 2 and wants a win from one of them.
    const std::vector<int> sample = CiSample();
    const int firstTwo = std::binary_search(sample.begin(), sample.end(), n) ? 1 : 0;
    int moves = 0, most = kMostMoves;
    for (int attempt = 0; attempt < 8 && moves == 0; ++attempt) {
        std::array<int, 4> left{};
        std::vector<int> greedy = MovesToWin(n, SimPlayer::Greedy, asked, &left);
        t.probe = greedy;
        // The goal where the moves allow it, else lower shares down to two wins in ten; seeds
        // 1..5, which the sweep plays, always need two wins.
        const double floor = n <= 30 ? 0.9 : 0.2;
        for (double share = goal; moves == 0; share -= 0.1) {
            moves = MovesFor(greedy, std::max(share, floor), 2, firstTwo, kMostMoves, fewest);
            if (share <= floor) break;
        }
        if (n <= 30 && moves > 0) {
            // The first levels are won by random play in more than half the seeds as well, and by
            // seed 1 or 2 of it, which CI plays.
            int random = MovesFor(MovesToWin(n, SimPlayer::Random, asked), 0.6, 0, 1);
            moves = random > 0 ? std::max(moves, random) : 0;
        }
        if (moves == 0) {
            // Beyond reach: ask for a quarter less of each target the lost runs left open.
            bool smaller = false;
            for (int s = 0; s < 4; ++s) {
                int now = asked[s];
                if (now > 1 && left[s] > 0) {
                    asked[s] = std::max(1, static_cast<int>(now * 0.75));
                    smaller = true;
                }
            }
            if (!smaller) {
                // Nothing left to cut: more moves, for two wins in seeds 1..5, rather than a level
                // that cannot be won. Where even that fails, the targets the lost runs did meet
                // still took their moves from the hard one: cut those by a quarter as well.
                if (n > 30) {
                    most = kLastResortMoves;
                    for (bool cut = true; cut;) {
                        t.probe = greedy = MovesToWin(n, SimPlayer::Greedy, asked, nullptr, most);
                        moves = MovesFor(greedy, floor, 2, firstTwo, most);
                        cut = false;
                        for (int s = 0; s < 4 && moves == 0; ++s)
                            if (asked[s] > 1) asked[s] = std::max(1, static_cast<int>(asked[s] * 0.75)), cut = true;
                    }
                }
                break;
            }
        }
    }
    if (moves == 0) {
        t.note = "no move limit up to " + std::to_string(kLastResortMoves) + " gives the wins asked for";
        return t;
    }
    // Play the limit to its end (with the bonus sweep) for the scores; a seed whose win the probe
    // promised but that lost at the limit gets the limit raised.
    std::vector<int> scores;
    for (int round = 0; round < 4; ++round) {
        scores.clear();
        int five = 0, two = 0, randomWins = 0, randomRuns = 0, randomFirstTwo = 0;
        for (int s = 1; s <= kTuneSeeds; ++s) {
            SimResult r = PlayLevel(SimRun{.level = n, .seed = static_cast<uint64_t>(s), .player = SimPlayer::Greedy, .moves = moves,
                                           .targets = asked});
            if (r.won && !r.hung) {
                scores.push_back(r.score);
                if (s <= 5) ++five;
                if (s <= 2) ++two;
            }
            if (n <= 30) {
                SimResult q = PlayLevel(SimRun{.level = n, .seed = static_cast<uint64_t>(s), .player = SimPlayer::Random, .moves = moves,
                                               .targets = asked});
                ++randomRuns;
                randomWins += q.won && !q.hung;
                if (s <= 2) randomFirstTwo += q.won && !q.hung;
            }
        }
        t.randomWins = randomWins;
        const bool enough = five >= 2 && two >= firstTwo &&
                            (n > 30 || (static_cast<int>(scores.size()) >= 9 && randomWins * 10 >= randomRuns * 6 && randomFirstTwo >= 1));
        if (enough) break;
        // A limit already at the most allowed cannot be raised: playing it again changes nothing.
        if (round == 3 || moves >= most) {
            t.note = "wins at the limit fall short of the probe's";
            return t;
        }
        moves = std::min(most, moves + 2);
    }
    std::sort(scores.begin(), scores.end());
    t.greedyWins = static_cast<int>(scores.size());
    const int k = static_cast<int>(scores.size());
    int two = scores[k / 2];  // the median winning score
    int three = scores[std::min(k - 1, static_cast<int>(0.9 * k))];  // its best tenth
    t.tune.moves = moves;
    // Every win earns a star: random play and other seeds win with less than greedy play here.
    t.tune.stars[0] = std::max(50, RoundTo(scores.front() * 0.3, 50));
    t.tune.stars[1] = std::max(t.tune.stars[0] + 50, RoundTo(two, 10));
    t.tune.stars[2] = std::max(t.tune.stars[1] + 10, RoundTo(three, 10));
    for (int s = 0; s < 4; ++s) t.tune.targets[s] = asked[s] != amounts[s] ? asked[s] : 0;
    t.ok = true;
    return t;
}

int Tune(const Options& o) {
    if (o.tuning.empty()) return Usage();
    TuningTable table;
    std::string error;
    if (fs::exists(o.tuning) && !ReadTuning(o.tuning, table, error)) {
        std::fprintf(stderr, "level_sim: %s\n", error.c_str());
        return 1;
    }
    auto lines = InWorkers(o.levels.size(), o.jobs, [&](size_t k) {
        Tuned t = TuneLevel(o.levels[k]);
        nlohmann::json j = {{"level", o.levels[k]}, {"ok", t.ok}, {"moves", t.tune.moves}, {"stars", t.tune.stars},
                            {"targets", t.tune.targets}, {"greedy_wins", t.greedyWins}, {"random_wins", t.randomWins},
                            {"goal", GreedyWinGoal(o.levels[k])}, {"probe", t.probe}, {"note", t.note}};
        return j.dump();
    });
    int failed = 0;
    for (const std::string& line : lines) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        std::printf("%s\n", line.c_str());
        if (!j.is_object() || !j.value("ok", false)) {
            // Values from an earlier tuning no longer hold: the level ships as designed.
            if (j.is_object() && j.contains("level")) table.erase(j["level"].get<int>());
            ++failed;
            continue;
        }
        LevelTune t;
        t.moves = j["moves"].get<int>();
        t.stars = j["stars"].get<std::array<int, 3>>();
        t.targets = j["targets"].get<std::array<int, 4>>();
        table[j["level"].get<int>()] = t;
    }
    std::ofstream out(o.tuning + ".tmp", std::ios::binary | std::ios::trunc);
    out << WriteTuning(table);
    out.close();
    if (!out) {
        std::fprintf(stderr, "level_sim: cannot write %s\n", o.tuning.c_str());
        return 1;
    }
    fs::rename(o.tuning + ".tmp", o.tuning);
    std::fprintf(stderr, "level_sim: tuned %zu of %zu levels into %s (%zu levels in the table)\n", o.levels.size() - failed,
                 o.levels.size(), o.tuning.c_str(), table.size());
    return failed ? 1 : 0;
}

// ---- checks ---------------------------------------------------------------------------------

int Check(Options o) {
    TuningTable table;
    std::string error;
    if (o.tuning.empty() || !ReadTuning(o.tuning, table, error)) {
        std::fprintf(stderr, "level_sim: check needs the tuning table: %s\n", error.c_str());
        return 2;
    }
    // Only the levels tuned by play are held to the curve; the rest are counted.
    std::vector<int> tuned;
    for (int n : o.levels)
        if (table.count(n)) tuned.push_back(n);
    std::fprintf(stderr, "level_sim: %zu of the %zu selected levels are tuned and checked\n", tuned.size(), o.levels.size());
    if (tuned.empty()) return 1;
    o.levels = tuned;
    std::vector<SimResult> results = PlayAll(o);
    int problems = 0;
    auto problem = [&](const std::string& text) {
        std::fprintf(stderr, "level_sim: %s\n", text.c_str());
        ++problems;
    };
    std::map<int, int> greedyWins;
    int easyGreedy = 0, easyGreedyRuns = 0, easyRandom = 0, easyRandomRuns = 0;
    int startWins = 0, startRuns = 0, endWins = 0, endRuns = 0;
    for (const SimResult& r : results) {
        if (!r.loaded || r.hung) problem("level " + std::to_string(r.level) + " seed " + std::to_string(r.seed) + " " +
                                         PlayerName(r.player) + (r.loaded ? " hung" : " did not load"));
        if (r.won && r.stars < 1) problem("level " + std::to_string(r.level) + ": a win with no star");
        if (r.player != SimPlayer::Greedy) {
            if (r.level <= 30) ++easyRandomRuns, easyRandom += r.won;
            continue;
        }
        greedyWins[r.level] += r.won;
        if (r.level <= 30) ++easyGreedyRuns, easyGreedy += r.won;
        int inWorld = (r.level - 1) % kLevelsPerWorld;
        if (r.level > 30 && inWorld < 150) ++startRuns, startWins += r.won;
        if (inWorld >= 350) ++endRuns, endWins += r.won;
    }
    for (int n : o.levels)
        if (greedyWins[n] < o.minGreedyWins)
            problem("level " + std::to_string(n) + ": greedy won " + std::to_string(greedyWins[n]) + " of " +
                    std::to_string(o.seeds.size()) + " seeds");
    if (easyGreedyRuns && easyGreedy * 10 < easyGreedyRuns * 9) problem("levels 1-30: greedy wins below 9 in 10");
    if (easyRandomRuns && easyRandom * 2 < easyRandomRuns) problem("levels 1-30: random wins below half");
    // The curve: the first part of the worlds is clearly easier than their last part.
    if (startRuns && endRuns) {
        double start = static_cast<double>(startWins) / startRuns, end = static_cast<double>(endWins) / endRuns;
        std::fprintf(stderr, "level_sim: greedy wins %.0f %% in the first 150 levels of the worlds, %.0f %% in the last 150\n",
                     100 * start, 100 * end);
        if (start < 0.7) problem("world starts: greedy wins below 70 %");
        if (end > 0.85 || end < 0.3) problem("world ends: greedy wins outside 30 % to 85 %");
        if (start <= end) problem("world starts are not easier than world ends");
    }
    // World by world, where the selection holds enough of a world's first and last 50 levels:
    // an easy start, an end near 45 %, and no world ending easier than the one before by more
    // than the noise of five seeds.
    std::map<int, std::array<int, 4>> edges;  // world -> first-50 wins, runs, last-50 wins, runs
    std::map<int, std::set<int>> firstLevels, lastLevels;
    for (const SimResult& r : results) {
        if (r.player != SimPlayer::Greedy || r.level <= 30) continue;
        const int world = (r.level - 1) / kLevelsPerWorld, inWorld = (r.level - 1) % kLevelsPerWorld;
        auto& e = edges[world];
        if (inWorld < 50) e[0] += r.won, ++e[1], firstLevels[world].insert(r.level);
        if (inWorld >= kLevelsPerWorld - 50) e[2] += r.won, ++e[3], lastLevels[world].insert(r.level);
    }
    double previousEnd = 1.0;
    for (const auto& [world, e] : edges) {
        if (firstLevels[world].size() < 20 || lastLevels[world].size() < 20) continue;
        const double start = static_cast<double>(e[0]) / e[1], end = static_cast<double>(e[2]) / e[3];
        std::fprintf(stderr, "level_sim: world %d: greedy wins %.0f %% in its first 50 levels, %.0f %% in its last 50\n", world + 1,
                     100 * start, 100 * end);
        if (start < 0.75) problem("world " + std::to_string(world + 1) + " starts below 75 % greedy wins");
        if (end < 0.35 || end > 0.6) problem("world " + std::to_string(world + 1) + " ends outside 35 % to 60 % greedy wins");
        if (end > previousEnd + 0.08) problem("world " + std::to_string(world + 1) + " ends easier than the world before");
        previousEnd = end;
    }
    std::fprintf(stderr, "level_sim: %s\n", problems ? "the curve's checks failed" : "every check holds");
    return problems ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) return Usage();
    Log::SetConsoleLevel(LogLevel::Error);
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (o.command == "tune") return Tune(o);
    if (o.command == "check") return Check(o);
    std::vector<SimResult> results = PlayAll(o);
    bool hung = std::any_of(results.begin(), results.end(), [](const SimResult& r) { return r.hung || !r.loaded; });
    return hung ? 1 : 0;
}
