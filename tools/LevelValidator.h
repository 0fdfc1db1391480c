// Checks level files: that the game's loader accepts them and that they keep the content rules.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct LevelReport {
    std::string file;
    std::vector<std::string> problems;
};

// Problems of one level file's text; empty when it is fine.
std::vector<std::string> ValidateLevelText(const std::string& text);

// Every "<n>.json" of a folder (a missing or unreadable file is a problem too when `expected`
// names it). Reports only the files that have problems.
std::vector<LevelReport> ValidateLevelFolder(const std::filesystem::path& folder, const std::vector<int>& expected);
