// Checks level files against the loader's rules and the content rules, and says which forms of
// "tiles" and "properties" they use (the object forms the generator writes, or the arrays the
// tile-map editor saves).
// Usage: level_validator [Levels folder | level file ...]   (exit code 0 when every level is fine;
// without an argument it checks the levels this build generated)
#include <cstdio>
#include <filesystem>
#include <map>

#include "LevelCurve.h"
#include "LevelValidator.h"
#include "BuildPaths.h"

namespace {

void PrintProblems(const LevelReport& r) {
    for (const auto& p : r.problems) std::printf("%s: %s\n", r.file.c_str(), p.c_str());
}

std::string Forms(const TileMapForms& f) {
    return std::string("tiles in the ") + TileMapFormName(f.tiles) + " form, properties in the " +
           TileMapFormName(f.properties) + " form";
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) args.push_back(std::string(SWEETGRID_GENERATED_DIR) + "/Levels");

    if (args.size() == 1 && fs::is_directory(args[0])) {
        std::vector<int> expected;
        for (int n = 1; n <= kLevelCount; ++n) expected.push_back(n);
        expected.push_back(kDebugLevel);
        std::vector<LevelReport> all;
        auto reports = ValidateLevelFolder(args[0], expected, &all);
        for (const auto& r : reports) PrintProblems(r);
        std::map<std::string, int> forms;
        for (const auto& r : all) ++forms[Forms(r.forms)];
        for (const auto& [what, count] : forms) std::printf("level_validator: %d file(s) with %s\n", count, what.c_str());
        if (!reports.empty()) {
            std::printf("level_validator: %zu file(s) with problems\n", reports.size());
            return 1;
        }
        std::printf("level_validator: all %zu levels are fine\n", expected.size());
        return 0;
    }

    // Single files, such as levels the editor saved: each one's forms and problems.
    int bad = 0;
    for (const std::string& file : args) {
        LevelReport r = ValidateLevelFile(file);
        PrintProblems(r);
        std::printf("%s: %s, %s\n", file.c_str(), r.problems.empty() ? "fine" : "has problems", Forms(r.forms).c_str());
        if (!r.problems.empty()) ++bad;
    }
    if (bad) {
        std::printf("level_validator: %d file(s) with problems\n", bad);
        return 1;
    }
    return 0;
}
