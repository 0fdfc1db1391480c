/*
 * Checks level texts by running them through the game's own parser and then the content rules. The
 * folder check gathers the .json files, reports expected ones that are absent, then passes each
 * file's text to the single-level check.
 */
#include "LevelValidator.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "board/LevelData.h"

std::vector<std::string> ValidateLevelText(const std::string& text) {
    LevelData data;
    std::string error;
    // Content rules need parsed data, so a refused text yields just this one problem.
    if (!ParseLevel(text, data, error)) return {"the loader refuses it: " + error};
    return CheckLevelContent(data);
}

std::vector<LevelReport> ValidateLevelFolder(const std::filesystem::path& folder, const std::vector<int>& expected) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::vector<LevelReport> reports;
    if (ec) {
        reports.push_back({folder.string(), {"cannot read the folder: " + ec.message()}});
        return reports;
    }
    for (int n : expected) {
        fs::path want = folder / (std::to_string(n) + ".json");
        // Listed paths begin with the folder as given, so they compare equal to the ones built
        // here.
        if (std::find(files.begin(), files.end(), want) == files.end())
            reports.push_back({want.string(), {"missing"}});
    }
    // Directory order is unspecified; sorting makes reports repeatable, in path order, so 10.json
    // precedes 2.json.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        auto problems = in ? ValidateLevelText(ss.str()) : std::vector<std::string>{"cannot be read"};
        if (!problems.empty()) reports.push_back({f.string(), std::move(problems)});
    }
    return reports;
}
