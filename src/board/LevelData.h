// One level as plain data: what a level file says, parsed and checked, before the loader swaps it in.
// The field names are the loader's own, so the loader simply is this record plus its component.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardEnums.h"
#include "board/ItemType.h"

struct LevelData {
    int column = 0, row = 0;
    int moves = 0;

    std::vector<TILE_TYPE> tileLayerData;
    std::vector<WAFFLE_TYPE> waffleLayerData;
    std::vector<ITEM_TYPE> itemLayerData;
    std::vector<CAGE_TYPE> cageLayerData;

    std::vector<ITEM_TYPE> usingCookies;
    std::vector<int> usingColors;
    std::vector<int> cookieWeight;
    std::vector<ITEM_TYPE> usingGingerbreads;
    std::vector<int> gingerbreadWeight;
    std::vector<int> gingerbreadMarkers;
    int maxGingerbread = 0;

    TARGET_TYPE target1Type = TARGET_TYPE::NONE, target2Type = TARGET_TYPE::NONE;
    TARGET_TYPE target3Type = TARGET_TYPE::NONE, target4Type = TARGET_TYPE::NONE;
    int target1Amount = 0, target2Amount = 0, target3Amount = 0, target4Amount = 0;
    int target1Color = 0, target2Color = 0, target3Color = 0, target4Color = 0;

    int score1Star = 0, score2Star = 0, score3Star = 0;
    std::string targetText;
    int cake = 0;

    std::vector<int> collectibleCollectColumnMarkers;
    std::vector<int> collectibleCollectNodeMarkers;
    std::vector<int> collectibleGenerateMarkers;
    int collectibleMaxOnBoard = 0;
    int marshmallowMoreThanTarget = 0;

    // Slot 1..4 views of the four target fields.
    TARGET_TYPE& TargetType(int slot);
    int& TargetAmount(int slot);
    int& TargetColor(int slot);
    TARGET_TYPE TargetType(int slot) const { return const_cast<LevelData*>(this)->TargetType(slot); }
    int TargetAmount(int slot) const { return const_cast<LevelData*>(this)->TargetAmount(slot); }
    int TargetColor(int slot) const { return const_cast<LevelData*>(this)->TargetColor(slot); }

    int CellIndex(int i, int j) const { return i * column + j; }

protected:
    // Tile id (decimal text) -> picture base name of the level's tileset.
    std::map<std::string, std::string> names;

    friend bool ParseLevel(std::string_view, LevelData&, std::string&);
    friend const std::map<std::string, std::string>& TileNameMap(const LevelData&);
};

// Parses a level file into `out` and checks it: required properties, integer values, every number
// within its bounds (tile ids 0 to 4095, flags 0 or 1, weights, moves, amounts, colours, scores,
// cake and the board maxima), every layer width x height, tile numbers present in the tileset, a
// cookie with a weight above 0, markers on the board, 0 < s1 <= s2 <= s3. On failure returns false
// with one line in `error`; `out` is then unspecified, so parse into a temporary.
bool ParseLevel(std::string_view text, LevelData& out, std::string& error);

const std::map<std::string, std::string>& TileNameMap(const LevelData& data);

// The rules a shipped level must keep beyond being loadable: targets that can be met, no SCORE
// target with an amount, no line of three fixed in the file, pieces only on floors that hold them.
// Returns one line per problem; empty when the level is fine.
std::vector<std::string> CheckLevelContent(const LevelData& data);

// Index into `weights` for a draw r in [0, sum of positive weights), as if every index were
// repeated weight times in a pool; -1 when no weight is positive or r is outside.
int WeightedIndex(const std::vector<int>& weights, int r);
int PositiveWeightSum(const std::vector<int>& weights);
