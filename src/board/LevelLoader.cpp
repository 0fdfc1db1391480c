/*
 * Turns a numbered level file into the fields inherited from LevelData and serves them to the
 * board. LoadLevel reads the text and passes it to LoadLevelText, which replaces the old data
 * after a complete parse. The weighted picks and the DataTo lookups read that same data, so a load
 * comes first; with no weights the picks give NONE.
 */
#include "board/LevelLoader.h"

#include "board/Board.h"
#include "board/ItemKind.h"
#include "board/TileNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SingletonGuard.h"
#include "platform/sys/Log.h"
#include "platform/sys/Resources.h"

Ref<LevelLoader> LevelLoader::instance;

void LevelLoader::Awake() { SingletonGuard(instance, this, true); }

bool LevelLoader::LoadLevel(bool debug) {
    if (debug) level = 9999;
    std::string path = "Levels/" + std::to_string(level);
    auto text = Resources::LoadText(path);
    bool ok = false;
    if (!text) {
        lastError_ = "no file " + path;
        Log::Warning("Can not load level data");
    } else {
        ok = LoadLevelText(*text, path);
    }
    // The board that asked for the debug level opens its target popup once the data is in place;
    // a failed load opens nothing.
    if (debug && ok) {
        if (GameObject* object = GameObject::Find("Board"))
            if (Board* board = object->GetComponent<Board>()) board->TargetPopup();
    }
    return ok;
}

bool LevelLoader::LoadLevelText(const std::string& text, const std::string& source) {
    // Parse into a temporary and swap it in only when it is whole, so a bad file never leaves
    // the previous level half overwritten.
    LevelData parsed;
    if (!ParseLevel(text, parsed, lastError_)) {
        Log::Warning("Can not load level data: " + source + ": " + lastError_);
        return false;
    }
    // A message left by an earlier failed load must not outlive this good one.
    lastError_.clear();
    // Assigning keeps the same containers alive, so readers holding a reference stay valid.
    static_cast<LevelData&>(*this) = parsed;
    return true;
}

// Empties the level data in place; level and lastError_ keep their values.
void LevelLoader::Clear() {
    tileLayerData.clear();
    waffleLayerData.clear();
    itemLayerData.clear();
    cageLayerData.clear();
    usingCookies.clear();
    usingColors.clear();
    cookieWeight.clear();
    usingGingerbreads.clear();
    gingerbreadWeight.clear();
    gingerbreadMarkers.clear();
    collectibleCollectColumnMarkers.clear();
    collectibleCollectNodeMarkers.clear();
    collectibleGenerateMarkers.clear();
    maxGingerbread = 0;
    for (int slot = 1; slot <= 4; ++slot) {
        TargetType(slot) = TARGET_TYPE::NONE;
        TargetAmount(slot) = 0;
        TargetColor(slot) = 0;
    }
    collectibleMaxOnBoard = 0;
    marshmallowMoreThanTarget = 0;
}

// Draws a position by weight and uses it in usingCookies, so both lists must keep the same order
// and length. With weights 5 and 15 the total is 20, and the second cookie is three times as
// likely as the first.
ITEM_TYPE LevelLoader::RandomCookie() {
    int total = PositiveWeightSum(cookieWeight);
    if (total <= 0) return ITEM_TYPE::NONE;  // no level loaded: nothing to draw
    int index = WeightedIndex(cookieWeight, Random::Range(0, total));
    return index < 0 ? ITEM_TYPE::NONE : usingCookies[index];
}

// Draws a whole cookie and takes its colour, so colour odds follow the cookie weights.
int LevelLoader::RandomColor() { return ItemKind::ColorOf(RandomCookie()); }

ITEM_TYPE LevelLoader::RandomGingerbread() {
    int total = PositiveWeightSum(gingerbreadWeight);
    if (total <= 0) return ITEM_TYPE::NONE;
    int index = WeightedIndex(gingerbreadWeight, Random::Range(0, total));
    return index < 0 ? ITEM_TYPE::NONE : usingGingerbreads[index];
}

// Replaces the level's choice with colours 1 to 6 at weight 5, so the total is 30 and the odds are
// equal.
void LevelLoader::SetFull_CookieAndCookieWeight() {
    usingCookies.clear();
    usingColors.clear();
    cookieWeight.clear();
    for (int k = 1; k <= 6; ++k) {
        usingCookies.push_back(ItemKind::CookieOfColor(k));
        usingColors.push_back(k);
        cookieWeight.push_back(5);
    }
}

namespace {
// Layer cells count from 1, with 0 for an empty cell, while the name map's keys count from 0 as
// text: cell 5 looks up "4". A missing key gives an empty name.
std::string NameOf(const LevelData& d, int data) {
    if (data <= 0) return {};
    const auto& names = TileNameMap(d);
    auto it = names.find(std::to_string(data - 1));
    return it == names.end() ? std::string() : it->second;
}
}  // namespace

TILE_TYPE LevelLoader::DataToTileType(int data) const { return TileNames::TileType(NameOf(*this, data)); }
WAFFLE_TYPE LevelLoader::DataToWaffleType(int data) const { return TileNames::WaffleType(NameOf(*this, data)); }
ITEM_TYPE LevelLoader::DataToItemType(int data) const { return TileNames::ItemType(NameOf(*this, data)); }
CAGE_TYPE LevelLoader::DataToCageType(int data) const { return TileNames::CageType(NameOf(*this, data)); }
