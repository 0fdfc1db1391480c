// Checks every level file of a folder against the loader's rules and the content rules.
// Usage: level_validator [Levels folder]   (exit code 0 when every level is fine; without a folder
// it checks the levels this build generated)
#include <cstdio>

#include "LevelCurve.h"
#include "LevelValidator.h"
#include "BuildPaths.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: level_validator [Levels folder]\n");
        return 2;
    }
    const std::string folder = argc == 2 ? argv[1] : std::string(SWEETGRID_GENERATED_DIR) + "/Levels";
    std::vector<int> expected;
    for (int n = 1; n <= kLevelCount; ++n) expected.push_back(n);
    expected.push_back(kDebugLevel);
    auto reports = ValidateLevelFolder(folder, expected);
    for (const auto& r : reports)
        for (const auto& p : r.problems) std::printf("%s: %s\n", r.file.c_str(), p.c_str());
    if (!reports.empty()) {
        std::printf("level_validator: %zu file(s) with problems\n", reports.size());
        return 1;
    }
    std::printf("level_validator: all %zu levels are fine\n", expected.size());
    return 0;
}
