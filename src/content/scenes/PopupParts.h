// Pieces every popup template of the game is made of.
#pragma once

#include <string>

#include "screens/Popup.h"

class GameObject;
class Text;

// A popup template's root: over the whole canvas (so the pop scales about the screen's centre),
// with the popup component and its animator.
GameObject* PopupRoot(const std::string& objectName, PopupConvention convention);

// Text on the light inside of a panel: dark, with a faint light edge instead of the dark shadow.
Text* PanelInk(Text* label);
