// The lessons' board guides as data: which cells each step lights, which it lowers, where its hand
// taps or swipes, and which button a step points at. The tutorial shows them; the level validator
// and the tests check them against the lesson levels' files, so a level edited away from its
// lesson is caught before a hand points off the board.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct LevelData;

struct LessonGuide {
    int level = 0, step = 0;
    std::vector<std::uint8_t> cells;  // order indexes, row 0 at the top
    std::vector<std::uint8_t> shift;  // one per cell (1 = one unit lower, no outline); empty = none
    std::vector<std::uint8_t> hand;   // one cell = tap, two = swipe from the first to the second
};

struct LessonPointer {
    int level = 0;
    std::string path;  // the button the step's hand points at, from the scene root
};

namespace Lessons {

// The 17 levels that have a lesson.
const std::vector<int>& Levels();
bool IsLessonLevel(int level);
// Every board guide, in level then step order.
const std::vector<LessonGuide>& Guides();
// The guide of that step, or null.
const LessonGuide* Find(int level, int step);
// The buttons the first steps of levels 6, 7, 12, 15, 18 and 25 point at.
const std::vector<LessonPointer>& Pointers();
const LessonPointer* FindPointer(int level);

// Problems of a lesson level's file against its guides; empty when it fits (and for other levels).
// Every lit cell and hand cell lies on the board; on levels 1 to 5 every swipe exchanges
// neighbours, and the first swipe of each of those levels makes a match on the opening board.
std::vector<std::string> CheckLevel(const LevelData& data, int level);

}  // namespace Lessons
