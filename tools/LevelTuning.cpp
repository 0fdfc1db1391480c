#include "LevelTuning.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "LevelCurve.h"

bool ReadTuning(const std::string& path, TuningTable& table, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_object()) {
        error = path + ": expected an object with \"levels\"";
        return false;
    }
    TuningTable read;
    for (const auto& item : doc["levels"].items()) {
        const std::string key = item.key();
        const nlohmann::json& v = item.value();
        int n = 0;
        try {
            size_t used = 0;
            n = std::stoi(key, &used);
            if (used != key.size()) n = 0;
        } catch (...) {
            n = 0;
        }
        if (n < 1 || n > kLevelCount) {
            error = path + ": \"" + key + "\" is not a level number";
            return false;
        }
        auto ints = [&](const char* name, size_t count, auto& out) {
            if (!v.contains(name)) return true;
            const auto& a = v[name];
            if (!a.is_array() || a.size() != count) return false;
            for (size_t i = 0; i < count; ++i) {
                if (!a[i].is_number_integer() || a[i].get<int>() < 0) return false;
                out[i] = a[i].get<int>();
            }
            return true;
        };
        LevelTune t;
        if (!v.is_object() || !v.contains("moves") || !v["moves"].is_number_integer() || !ints("stars", 3, t.stars) ||
            !ints("targets", 4, t.targets)) {
            error = path + ": level " + key + " needs \"moves\", three \"stars\" and, if any, four \"targets\"";
            return false;
        }
        t.moves = v["moves"].get<int>();
        if (t.moves < 1 || !(0 < t.stars[0] && t.stars[0] <= t.stars[1] && t.stars[1] <= t.stars[2])) {
            error = path + ": level " + key + " has moves below 1 or star scores out of order";
            return false;
        }
        read[n] = t;
    }
    table = std::move(read);
    return true;
}

std::string WriteTuning(const TuningTable& table) {
    std::ostringstream out;
    out << "{\"levels\": {\n";
    bool first = true;
    for (const auto& [n, t] : table) {
        out << (first ? "" : ",\n") << "  \"" << n << "\": {\"moves\": " << t.moves << ", \"stars\": [" << t.stars[0]
            << ", " << t.stars[1] << ", " << t.stars[2] << "]";
        if (std::any_of(t.targets.begin(), t.targets.end(), [](int a) { return a > 0; }))
            out << ", \"targets\": [" << t.targets[0] << ", " << t.targets[1] << ", " << t.targets[2] << ", "
                << t.targets[3] << "]";
        out << "}";
        first = false;
    }
    out << "\n}}\n";
    return out.str();
}

void ApplyTune(LevelDesign& d, const LevelTune& tune, const ScoreTuning& scores) {
    d.moves = tune.moves;
    for (int s = 0; s < 4; ++s)
        if (tune.targets[s] > 0 && d.targets[s].type != TARGET_TYPE::NONE) d.targets[s].amount = tune.targets[s];
    FinishLevel(d, scores);  // the popup's text names the moves and amounts
    d.score1 = tune.stars[0];
    d.score2 = tune.stars[1];
    d.score3 = tune.stars[2];
}

bool IsBreatherLevel(int n) { return n > 30 && n % 5 == 0; }

double GreedyWinGoal(int n) {
    if (n <= 30) return 1.0;
    const int world = (n - 1) / kLevelsPerWorld;  // 0..7
    const int inWorld = (n - 1) % kLevelsPerWorld;
    auto along = [&](double end, int at) { return 0.90 - (0.90 - end) * at / static_cast<double>(kLevelsPerWorld - 1); };
    // From about 90 % the goal falls evenly through the first 350 levels of a world, then more
    // steeply to its end, each world's end a little harder than the last one's. These are shares
    // of the ten tuning seeds; the two wins in seeds 1..5 that every level keeps, and wins that
    // come in whole moves, lift what the sweep sees at a world's end well above them.
    constexpr int kBend = 350;
    double goal = along(0.37 - 0.01 * world, std::min(inWorld, kBend));
    if (inWorld > kBend) {
        const double end = 0.25 - 0.007 * world;  // 25 % down to 20 %
        goal += (end - goal) * (inWorld - kBend) / static_cast<double>(kLevelsPerWorld - 1 - kBend);
    }
    if (inWorld < 20) goal = std::max(goal, 0.95 - 0.0025 * inWorld);  // the run-in of a new world
    if (IsBreatherLevel(n)) goal = std::min(0.95, goal + 0.2);
    return std::clamp(goal, 0.2, 1.0);
}
