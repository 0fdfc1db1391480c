// The board's small enumerations. Level files, targets and the tutorial address them by number,
// so every value is fixed.
#pragma once

// The explosion a pair combination forces on a piece instead of its kind's own.
enum class BREAKER_EFFECT : int {
    NORMAL = 0,
    BIG_ROW_BREAKER = 1,
    BIG_COLUMN_BREAKER = 2,
    CROSS = 3,
    CROSS_X_BREAKER = 4,
    BOMB_X_BREAKER = 5,
    NONE = 6,
};

enum class TARGET_TYPE : int {
    NONE = 0,
    SCORE = 1,
    COOKIE = 2,
    MARSHMALLOW = 3,
    WAFFLE = 4,
    COLLECTIBLE = 5,
    COLUMN_ROW_BREAKER = 6,
    BOMB_BREAKER = 7,
    X_BREAKER = 8,
    CAGE = 9,
    RAINBOW = 10,
    GINGERBREAD = 11,
    CHOCOLATE = 12,
    ROCK_CANDY = 13,
};

inline constexpr int TARGET_TYPE_LAST = 13;

enum class BOOSTER_TYPE : int {
    NONE = 0,
    SINGLE_BREAKER = 1,
    COLUMN_BREAKER = 2,
    ROW_BREAKER = 3,
    RAINBOW_BREAKER = 4,
    OVEN_BREAKER = 5,
    BEGIN_FIVE_MOVES = 6,
    BEGIN_RAINBOW_BREAKER = 7,
    BEGIN_BOMB_BREAKER = 8,
};

enum class GAME_STATE : int {
    PREPARING_LEVEL = 0,
    WAITING_USER_SWAP = 1,
    PRE_WIN_AUTO_PLAYING = 2,
    OPENING_POPUP = 3,
    NO_MATCHES_REGENERATING = 4,
    DESTROYING_ITEMS = 5,
};

// A cell's floor. NONE is a hole; PASS_THROUGH holds no piece but lets falling pieces by.
enum class TILE_TYPE : int {
    NONE = 0,
    PASS_THROUGH = 1,
    LIGHT_TILE = 2,
    DARD_TILE = 3,
};

// Waffle layers left under a cell's piece.
enum class WAFFLE_TYPE : int {
    NONE = 0,
    WAFFLE_1 = 1,
    WAFFLE_2 = 2,
    WAFFLE_3 = 3,
};

enum class CAGE_TYPE : int {
    NONE = 0,
    CAGE_1 = 1,
};

enum class SWAP_DIRECTION : int {
    NONE = 0,
    TOP = 1,
    RIGHT = 2,
    BOTTOM = 3,
    LEFT = 4,
};

// NONE searches the row first, then the column.
enum class FIND_DIRECTION : int {
    NONE = 0,
    ROW = 1,
    COLUMN = 2,
};
