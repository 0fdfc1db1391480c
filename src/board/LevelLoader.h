// Holds the number of the level being played and that level's data; survives scene loads.
// The map sets `level` and calls LoadLevel; the board builds its grid from the layers and draws
// new cookies through the weighted picks.
#pragma once

#include <string>

#include "board/BoardEnums.h"
#include "board/ItemType.h"
#include "board/LevelData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class LevelLoader : public Component, public LevelData {
public:
    static Ref<LevelLoader> instance;

    int level = 0;  // 1..4000, 9999 for the debug level, 0 before any level was chosen

    // Loads "Levels/<level>". A missing or malformed file keeps every field as it was and returns
    // false; the caller then puts `level` back and opens nothing. With `debug` the debug level is
    // loaded and the board, when there is one, opens its target popup.
    bool LoadLevel(bool debug);
    // The same from a level file's text (tests, tools); `source` names it in the log line.
    bool LoadLevelText(const std::string& text, const std::string& source);
    // The last load's problem, empty after a good load.
    const std::string& lastError() const { return lastError_; }

    void Clear();

    ITEM_TYPE RandomCookie();
    int RandomColor();
    ITEM_TYPE RandomGingerbread();
    void SetFull_CookieAndCookieWeight();

    TILE_TYPE DataToTileType(int data) const;
    WAFFLE_TYPE DataToWaffleType(int data) const;
    ITEM_TYPE DataToItemType(int data) const;
    CAGE_TYPE DataToCageType(int data) const;

    void Awake() override;

private:
    std::string lastError_;
};
