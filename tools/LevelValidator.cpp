/*
 * Builds lists of plain-text problems for level files, where an empty list means nothing was
 * found. The folder check calls the file check for each JSON file, which hands the text and the
 * number from the file name to the text check. A text the loader refuses yields that one problem,
 * because the later checks need the parsed data.
 */
#include "LevelValidator.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "board/LessonGuides.h"
#include "board/LevelData.h"

std::vector<std::string> ValidateLevelText(const std::string& text, TileMapForms* forms, int level) {
    if (forms) {
        // The forms as the loader's first step sees them; its refusals come from the parse below.
        auto doc = nlohmann::json::parse(text, nullptr, false);
        std::string ignored;
        *forms = {};
        if (doc.is_object()) ReadEditorForms(doc, *forms, ignored);
    }
    LevelData data;
    std::string error;
    if (!ParseLevel(text, data, error)) return {"the loader refuses it: " + error};
    std::vector<std::string> problems = CheckLevelContent(data);
    for (std::string& p : Lessons::CheckLevel(data, level)) problems.push_back(std::move(p));
    return problems;
}

namespace {

// The level number of "<n>.json", else 0.
int LevelNumber(const std::filesystem::path& file) {
    const std::string stem = file.stem().string();
    // Six digits at most, so std::stoi cannot overflow an int: "12.json" gives 12, "12a.json" and
    // "1234567.json" give 0.
    if (stem.empty() || stem.size() > 6 || !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoi(stem);
}

}  // namespace

LevelReport ValidateLevelFile(const std::filesystem::path& file) {
    LevelReport report{file.string(), {}, {}};
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // An empty file still passes here, since inserting nothing sets the fail bit on `ss` and not
    // on `in`; the parser then gets empty text.
    if (in)
        report.problems = ValidateLevelText(ss.str(), &report.forms, LevelNumber(file));
    else
        report.problems = {"cannot be read"};
    return report;
}

std::vector<LevelReport> ValidateLevelFolder(const std::filesystem::path& folder, const std::vector<int>& expected,
                                             std::vector<LevelReport>* all) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::vector<LevelReport> reports;
    if (ec) {
        reports.push_back({folder.string(), {"cannot read the folder: " + ec.message()}, {}});
        return reports;
    }
    for (int n : expected) {
        fs::path want = folder / (std::to_string(n) + ".json");
        // Directory entries are also `folder` joined with a file name, so equal files compare
        // equal without normalising.
        if (std::find(files.begin(), files.end(), want) == files.end())
            reports.push_back({want.string(), {"missing"}, {}});
    }
    // Directory order is unspecified; sorting makes reports repeatable, in path order, so 10.json
    // precedes 2.json.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        LevelReport report = ValidateLevelFile(f);
        // Copied before the move below empties it.
        if (all) all->push_back(report);
        if (!report.problems.empty()) reports.push_back(std::move(report));
    }
    return reports;
}
