// Where the turn cycle hands over to the obstacles, hints, boosters and the end of the level.
// Those rules come with their own parts of the board; until then each hand-over does nothing and
// answers "nothing to do", so a turn always runs to its end.
#include "board/Board.h"
#include "board/Item.h"
#include "board/Node.h"


