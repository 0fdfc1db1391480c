// A test-only scene of the game's art: a 9 x 9 board with floor, borders, waffles, pieces in
// their masks, cages and a collection box, and rows of interface art below it.
#pragma once

class Camera;

namespace ArtShowcase {

// Builds the scene in the current engine world. Returns the camera (orthographic size 8, as the
// play scene uses on a 720 x 1280 phone).
Camera* Build();

// World position of board cell (column, row), row 0 at the top.
float CellX(int column);
float CellY(int row);

}  // namespace ArtShowcase
