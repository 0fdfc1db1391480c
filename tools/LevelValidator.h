// Checks level files: that the game's loader accepts them and that they keep the content rules.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "board/TileMapForms.h"

struct LevelReport {
    std::string file;
    std::vector<std::string> problems;
    TileMapForms forms;  // which forms of "tiles" and "properties" the file uses
};

// Problems of one level file's text; empty when it is fine. `forms` says which forms it saw. A
// lesson level's number (`level`) also checks the file against that lesson's guides.
std::vector<std::string> ValidateLevelText(const std::string& text, TileMapForms* forms = nullptr, int level = 0);

// One file; one named "<n>.json" is level n.
LevelReport ValidateLevelFile(const std::filesystem::path& file);

// Every "<n>.json" of a folder (a missing or unreadable file is a problem too when `expected`
// names it). Reports only the files that have problems; `all`, when given, gets every file's.
std::vector<LevelReport> ValidateLevelFolder(const std::filesystem::path& folder, const std::vector<int>& expected,
                                             std::vector<LevelReport>* all = nullptr);
