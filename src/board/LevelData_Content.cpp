/*
 * Checks whether a parsed level can be played and won, and gathers every problem found instead of
 * stopping at the first. One pass over the cells totals what the board holds, and the targets are
 * then compared with those totals and with the cookie pool. Two further passes look for lines
 * already complete in the file and for cells that new pieces cannot reach. Only a layer of the
 * wrong size ends the check early, because all later steps index the layers by cell. The level
 * itself is not changed.
 */
#include <string>

#include "board/ItemKind.h"
#include "board/LevelData.h"

namespace {

// Any other floor counts as holding nothing. The refill pass still tells NONE from the rest of
// those, since only NONE stops pieces passing through.
bool HoldsPieces(TILE_TYPE t) { return t == TILE_TYPE::LIGHT_TILE || t == TILE_TYPE::DARD_TILE; }

// The colour a fixed piece lines up with, 0 when it lines up with nothing or is drawn at start.
int FixedMatchColor(ITEM_TYPE t) {
    if (!ItemKind::Matchable(t) || ItemKind::IsPlaceholder(t) || t == ITEM_TYPE::NONE) return 0;
    return ItemKind::ColorOf(t);
}

}  // namespace

std::vector<std::string> CheckLevelContent(const LevelData& d) {
    std::vector<std::string> problems;
    auto problem = [&](std::string s) { problems.push_back(std::move(s)); };
    const int cells = d.column * d.row;
    if (static_cast<int>(d.tileLayerData.size()) != cells || static_cast<int>(d.itemLayerData.size()) != cells ||
        static_cast<int>(d.waffleLayerData.size()) != cells || static_cast<int>(d.cageLayerData.size()) != cells) {
        problem("layers do not match the board size");
        return problems;
    }
    if (d.moves <= 0) problem("moves must be above 0");

    int playable = 0, waffleLayers = 0, cages = 0, marshmallows = 0, gingerbread = 0, chocolateLayers = 0,
        rockCandy = 0;
    // Numbers 1 to 20 index the array directly, which is why it has 21 entries; the total below
    // starts at 1.
    int collectibles[21] = {};
    for (int c = 0; c < cells; ++c) {
        ITEM_TYPE item = d.itemLayerData[c];
        bool holds = HoldsPieces(d.tileLayerData[c]);
        if (!holds) {
            if (item != ITEM_TYPE::NONE || d.waffleLayerData[c] != WAFFLE_TYPE::NONE ||
                d.cageLayerData[c] != CAGE_TYPE::NONE)
                problem("cell " + std::to_string(c) + " has a piece, waffle or cage on a floor that holds nothing");
            // Whatever lies on such a floor is left out of the totals, so it cannot help to meet a
            // target.
            continue;
        }
        ++playable;
        // The enum's numeric value is added as the number of layers, so the values of WAFFLE_TYPE
        // must keep that meaning.
        waffleLayers += static_cast<int>(d.waffleLayerData[c]);
        if (d.cageLayerData[c] == CAGE_TYPE::CAGE_1) {
            ++cages;
            if (item == ITEM_TYPE::NONE) problem("cell " + std::to_string(c) + " has a cage over no piece");
        }
        if (item == ITEM_TYPE::MARSHMALLOW) ++marshmallows;
        if (ItemKind::IsGingerbread(item) || item == ITEM_TYPE::GINGERBREAD_RANDOM) ++gingerbread;
        // Chocolate adds layers, not pieces, because its target amount is compared with layers.
        if (ItemKind::IsChocolate(item)) chocolateLayers += ItemKind::Value(item) - 34;
        if (ItemKind::IsRockCandy(item) || item == ITEM_TYPE::ROCK_CANDY_RANDOM) ++rockCandy;
        if (ItemKind::IsCollectible(item)) ++collectibles[ItemKind::PieceColor(item)];
    }
    if (playable == 0) problem("no cell holds pieces");

    int usable = 0;
    // Relies on cookieWeight having an entry for each entry of usingColors, as ParseLevel builds
    // them. Colours 1, 2, 3 with weights 10, 0, 5 give two usable colours, which is too few.
    for (size_t i = 0; i < d.usingColors.size(); ++i)
        if (d.cookieWeight[i] > 0) ++usable;
    if (usable < 3) problem("fewer than three cookie colours can be drawn");
    auto colourDrawn = [&](int colour) {
        for (size_t i = 0; i < d.usingColors.size(); ++i)
            if (d.usingColors[i] == colour && d.cookieWeight[i] > 0) return true;
        return false;
    };

    bool hasCollectMarker = !d.collectibleCollectColumnMarkers.empty() || !d.collectibleCollectNodeMarkers.empty();
    int totalCollectibles = 0;
    for (int n = 1; n <= 20; ++n) totalCollectibles += collectibles[n];
    if (totalCollectibles > 0 && !hasCollectMarker) problem("collectibles on the board but no collection marker");

    int countable = 0;
    for (int slot = 1; slot <= 4; ++slot) {
        TARGET_TYPE type = d.TargetType(slot);
        int amount = d.TargetAmount(slot), colour = d.TargetColor(slot);
        std::string where = "target_" + std::to_string(slot) + ": ";
        if (type == TARGET_TYPE::NONE) {
            if (amount != 0) problem(where + "an empty slot with an amount can never be met");
            continue;
        }
        if (type == TARGET_TYPE::SCORE) {
            // No rule counts a SCORE target down, so an amount would make the level unwinnable.
            if (amount > 0) problem(where + "a SCORE target with an amount above 0 can never be met");
            continue;
        }
        if (amount <= 0) {
            problem(where + "amount must be above 0");
            continue;
        }
        // Counted before the checks below, so a target that cannot be met gets its own message
        // without also causing the one about no target counting anything.
        ++countable;
        switch (type) {
            case TARGET_TYPE::COOKIE:
                if (!colourDrawn(colour)) problem(where + "cookie colour " + std::to_string(colour) + " is never drawn");
                break;
            case TARGET_TYPE::WAFFLE:
                // Layers are compared, not cells: ten waffles of two layers allow an amount of 20,
                // and 21 is reported.
                if (amount > waffleLayers)
                    problem(where + "asks " + std::to_string(amount) + " waffle layers, the board has " +
                            std::to_string(waffleLayers));
                break;
            case TARGET_TYPE::CAGE:
                if (amount > cages)
                    problem(where + "asks " + std::to_string(amount) + " cages, the board has " + std::to_string(cages));
                break;
            case TARGET_TYPE::CHOCOLATE:
                if (amount > chocolateLayers)
                    problem(where + "asks " + std::to_string(amount) + " chocolate layers, the board has " +
                            std::to_string(chocolateLayers));
                break;
            case TARGET_TYPE::ROCK_CANDY:
                if (amount > rockCandy)
                    problem(where + "asks " + std::to_string(amount) + " rock candy, the board has " +
                            std::to_string(rockCandy));
                break;
            case TARGET_TYPE::COLLECTIBLE:
                // Must come before the array is read below, because the colour is whatever number
                // the level file gave.
                if (colour < 1 || colour > 20) {
                    problem(where + "collectible number must be 1 to 20");
                    break;
                }
                if (!hasCollectMarker) problem(where + "collectibles but no collection marker");
                // Asking for more than the board starts with is fine as long as others may enter
                // during play.
                if (amount > collectibles[colour] && d.collectibleMaxOnBoard <= 0)
                    problem(where + "more collectibles than the board holds and none may enter");
                break;
            case TARGET_TYPE::GINGERBREAD:
                // A shortage is accepted only if new gingerbread can appear, which takes a marker,
                // a limit above 0 and a positive weight together.
                if (amount > gingerbread &&
                    (d.gingerbreadMarkers.empty() || d.maxGingerbread <= 0 || PositiveWeightSum(d.gingerbreadWeight) <= 0))
                    problem(where + "more gingerbread than the board holds and none can be born");
                break;
            case TARGET_TYPE::MARSHMALLOW:
                // New marshmallows enter while the target is open, so any amount can be met.
                break;
            default:
                break;  // breakers and rainbows are made by play
        }
    }
    if (countable == 0) problem("no target counts anything, so the level ends at once");

    // A line of three in the file would go off before the player moves.
    auto colourAt = [&](int i, int j) {
        // Colour 0 stands for no match and never starts or extends a line, so floors that hold
        // nothing break one.
        int c = d.CellIndex(i, j);
        return HoldsPieces(d.tileLayerData[c]) ? FixedMatchColor(d.itemLayerData[c]) : 0;
    };
    for (int i = 0; i < d.row; ++i)
        for (int j = 0; j < d.column; ++j) {
            int k = colourAt(i, j);
            if (k == 0) continue;
            // The bounds test comes first so that colourAt is not asked for a cell off the board.
            // Each start is reported by itself: four equal pieces from column 0 give a message for
            // column 0 and one for column 1.
            if (j + 2 < d.column && colourAt(i, j + 1) == k && colourAt(i, j + 2) == k)
                problem("a line of three fixed in row " + std::to_string(i) + " from column " + std::to_string(j));
            if (i + 2 < d.row && colourAt(i + 1, j) == k && colourAt(i + 2, j) == k)
                problem("a line of three fixed in column " + std::to_string(j) + " from row " + std::to_string(i));
        }

    // Every floor must be reachable by new pieces, straight down or by a diagonal slide;
    // otherwise a cell emptied once stays empty for the rest of the level.
    std::vector<char> fed(cells, 0);
    // Rows must go from top to bottom, because each cell depends on the finished results of the
    // row above.
    for (int i = 0; i < d.row; ++i)
        for (int j = 0; j < d.column; ++j) {
            int c = d.CellIndex(i, j);
            // A NONE cell stays unfed and so feeds nothing below it. Other floors pass the feed on
            // even if they hold no pieces.
            if (d.tileLayerData[c] == TILE_TYPE::NONE) continue;
            bool from = i == 0;
            // Cell (3, 4) is fed if (2, 3), (2, 4) or (2, 5) is. In the top row from is already
            // true, so the loop does not run and row -1 is not read.
            for (int dj = -1; dj <= 1 && !from; ++dj) {
                int jj = j + dj;
                if (jj >= 0 && jj < d.column && fed[d.CellIndex(i - 1, jj)]) from = true;
            }
            fed[c] = from;
            if (!from && HoldsPieces(d.tileLayerData[c]))
                problem("cell " + std::to_string(c) + " can never be refilled");
        }

    // Levels from ParseLevel have already passed a stricter test; this one matters for a record
    // filled in some other way.
    if (d.score3Star <= 0) problem("star scores must be above 0");
    return problems;
}
