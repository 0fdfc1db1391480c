// Small pieces the social screens share: a player's picture in a row, the red/black tab labels,
// the online/offline panels, and the slide-away close of the friends and ranking popups.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Ref.h"

class Component;
class GameObject;
class Image;
struct Sprite;
class Text;

namespace SocialView {

// The player's downloaded picture, else the built-in avatar of their number; for a number with no
// avatar, a circle coloured by the number with the name's first letter in the picture's child "Initial".
void ShowAvatar(Image* picture, const std::string& name, int iIndex_Icon, const std::shared_ptr<Sprite>& sprite);
// The first character of a name (a whole UTF-8 sequence), upper-cased when it is a Latin letter.
std::string Initial(const std::string& name);

// A tab button's label (the text of its first child) red when selected, black otherwise.
void ColourTab(GameObject* tab, bool selected);
Text* TabLabel(GameObject* tab);

void SetActive(const Ref<GameObject>& go, bool on);

// The close of the friends and ranking popups: the panels "Canvas/Panel1" and "Canvas/Panel" lose
// their images, the popup slides up to (0, 11, 0) in 0.35 s and is then deactivated with its backdrop.
void SlideAwayAndDeactivate(Component* popup);
// Deactivates a popup (it is not destroyed) and removes the backdrop it opened with.
void DeactivateWithBackdrop(GameObject* popup);

}  // namespace SocialView
