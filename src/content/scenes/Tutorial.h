// The tutorial's authored content: the step cards "Prefabs/PlayScene/Help/Level<L>Step<S>" and
// the map's begin-booster cards, and the tutorial's objects in the play scene and the map.
#pragma once

#include <string>
#include <vector>

#include "platform/render/Color.h"

class Board;
class GameObject;

struct TutorialCard {
    int level = 0, step = 0;
    bool onMap = false;     // "Level<L>BeginStep1"
    std::string title, text;
    std::string picture;    // sprite name, or empty
    Color tint = Color::white();
    enum class Button { None, Next, Skip } button = Button::None;
    bool mask = false;      // a touch mask over the screen: the card must be answered first
    bool dim = false;       // the mask darkens the screen (cards that light no cells)
    int arrowX = 0;         // with `arrow`: the arrow's x on the layout, canvas units from the centre
    bool arrow = false;
    // Under the board (the default), over the middle of the screen, or high over the level popup.
    enum class Place { Low, Middle, High } place = Place::Low;
};

// Every card, in level then step order.
const std::vector<TutorialCard>& TutorialCards();
// Its template's path.
std::string TutorialCardPath(const TutorialCard& card);

void RegisterTutorialCards();

// The tutorial controller of the play scene with its shade, squares, outlines and hands; built
// after the board (which it finds by name) and the bottom row's canvas `boardCanvas`.
void BuildPlayTutorial(GameObject* boardObj, GameObject* boardCanvas);
// The map's copy, over the map's popup layer `popupCanvas`: it only shows the begin-booster cards.
void BuildMapTutorial(GameObject* popupCanvas);
