// The play screen's top bar: moves, score and the star progress. The board pushes its numbers
// here; the bar's widgets come with the top-bar subsystem, so for now it only records what it
// was told.
#pragma once

#include "platform/core/Component.h"

class UITop : public Component {
public:
    int shownMoves = -1;
    int shownScore = 0;
    int shownProgress = 0;
    int decreaseCalls = 0;
    int increaseCalls = 0;

    void DecreaseMoves(bool effect) { ++decreaseCalls; }
    void InsCrease(bool effect) { ++increaseCalls; }
    void UpdateMoveUI(int moves) { shownMoves = moves; }
    void UpdateProgressBar(int score) { shownProgress = score; }
    void UpdateScoreAmount(int score) { shownScore = score; }
};
