// The board's combo praise: the combo animation player with the word each of its animations
// shows, popping in over the board while the animation runs.
#pragma once

class ComboActionController;
class GameObject;

ComboActionController* MakeComboPraise(GameObject* canvas);
