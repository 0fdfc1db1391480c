// Writes the game's level files: Levels/1.json .. Levels/4000.json and the debug level 9999, and
// beside them Levels/StarScores.txt, the star scores of levels 1 .. 4000 in one small table.
// Usage: level_generator <output folder> [registry tuning file] [level tuning file]
// The level tuning file (LevelTuning.json) holds the moves, stars and targets found by play.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "LevelCurve.h"
#include "board/LevelStarTable.h"
#include "LevelTuning.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: level_generator <output folder> [Configure.json] [LevelTuning.json]\n");
        return 2;
    }
    ScoreTuning tuning;
    if (argc >= 3) {
        std::ifstream in(argv[2]);
        auto doc = nlohmann::json::parse(in, nullptr, false, true);
        if (doc.is_object() && doc.contains("scoreItem") && doc["scoreItem"].is_number_integer())
            tuning.scoreItem = doc["scoreItem"].get<int>();
        else
            std::fprintf(stderr, "level_generator: no scoreItem in %s, using %d\n", argv[2], tuning.scoreItem);
    }
    TuningTable played;
    if (argc >= 4) {
        std::string error;
        // A tuning file that cannot be read would silently ship the untuned curve: refuse it.
        if (!ReadTuning(argv[3], played, error)) {
            std::fprintf(stderr, "level_generator: %s\n", error.c_str());
            return 1;
        }
    }
    fs::path dir = fs::path(argv[1]) / "Levels";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "level_generator: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    // Written to a temporary name and renamed, so a reader never sees half a file.
    auto writeFile = [&](const fs::path& file, const std::string& text) {
        fs::path tmp = file;
        tmp += ".tmp";
        {
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out << text;
            if (!out) return false;
        }
        fs::rename(tmp, file, ec);
        return !ec;
    };
    std::vector<LevelStarScores> stars;
    auto write = [&](int n) {
        LevelDesign d = MakeLevel(n, tuning);
        if (auto it = played.find(n); it != played.end()) ApplyTune(d, it->second, tuning);
        if (n <= kLevelCount) stars.push_back({d.score1, d.score2, d.score3});
        return writeFile(dir / (std::to_string(n) + ".json"), WriteLevelJson(d) + '\n');
    };
    for (int n = 1; n <= kLevelCount; ++n)
        if (!write(n)) {
            std::fprintf(stderr, "level_generator: cannot write level %d\n", n);
            return 1;
        }
    if (!write(kDebugLevel)) return 1;
    if (!writeFile(dir / LevelStarTable::kFileName, LevelStarTable::Write(stars))) {
        std::fprintf(stderr, "level_generator: cannot write the star table\n");
        return 1;
    }
    std::printf("level_generator: wrote %d levels (%zu tuned by play) to %s\n", kLevelCount + 1, played.size(),
                dir.c_str());
    return 0;
}
