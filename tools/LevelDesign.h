// A level as the generator builds it, before it is written in the tile-map format.
#pragma once

#include <string>
#include <vector>

#include "board/BoardEnums.h"
#include "board/ItemType.h"

struct DesignTarget {
    TARGET_TYPE type = TARGET_TYPE::NONE;
    int amount = 0;
    int color = 0;
};

struct LevelDesign {
    int number = 0;
    int width = 9, height = 9;
    std::vector<TILE_TYPE> tiles;
    std::vector<WAFFLE_TYPE> waffles;
    std::vector<ITEM_TYPE> items;
    std::vector<CAGE_TYPE> cages;

    int cookieFlags[6] = {1, 1, 1, 1, 0, 0};
    int cookieWeights[6] = {10, 10, 10, 10, 10, 10};
    bool hasGingerbread = false;
    int gingerbreadFlags[6] = {0, 0, 0, 0, 0, 0};
    int gingerbreadWeights[6] = {10, 10, 10, 10, 10, 10};
    int gingerbreadMax = 0;
    std::vector<int> gingerbreadMarkers;

    int moves = 20;
    DesignTarget targets[4];
    int score1 = 0, score2 = 0, score3 = 0;
    int cake = 0;
    std::string targetText;

    std::vector<int> collectColumnMarkers;
    std::vector<int> collectNodeMarkers;
    std::vector<int> collectibleGenerateMarkers;
    int collectibleMaxOnBoard = 0;
    int marshmallowMoreThanTarget = 0;

    // Board from rows of characters: 'x' floor, '-' pass-through, '.' hole. Floors alternate
    // light and dark like a chequerboard; pieces start as random cookies.
    void SetShape(const std::vector<std::string>& rows);
    int Index(int i, int j) const { return i * width + j; }
    bool Holds(int c) const { return tiles[c] == TILE_TYPE::LIGHT_TILE || tiles[c] == TILE_TYPE::DARD_TILE; }
    int ColourCount() const;
};

// A cell of the tile map and each tile picture, in pixels: the size of a piece in the game.
constexpr int kTilePixels = 96;

// The level in the tile-map JSON format the loader reads, with the one shared tileset.
std::string WriteLevelJson(const LevelDesign& d);
