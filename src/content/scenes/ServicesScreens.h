// The screens of the rate prompts, the new-version notice and the promotion of the maker's other
// apps, laid out for the 720 x 1280 canvas: what the title screen, the play screen and the pause,
// win and map screens add for them.
#pragma once

#include <memory>
#include <string>
#include <vector>

class GameObject;
struct Sprite;

inline constexpr const char* kMoreGameRowTemplate = "Prefabs/Promo/MGItem";

// The title screen's part: the menu row (more games, rate, exit), the version label, the update
// button and popup, the exit dialog and the more-games panel.
void AddServicesToHome(GameObject* canvas);

// The play screen's rate dialog, hidden until the board shows it.
GameObject* MakeMenuRate(GameObject* parent);
// Its wording pictures, one per authored wording.
std::vector<std::shared_ptr<Sprite>> RateWordingPictures();

// Makes a promotion slot (the pause popup's) a native-style card whose tap opens the shown app.
void AttachNativeCard(GameObject* slot);

// A small rate button; `place` is "map", "pause", "win" or "ask".
GameObject* AddRateButton(GameObject* parent, const std::string& place, float x, float y, float anchorX, float anchorY);

// The more-games row; AddServicesToHome registers it when it is missing.
void RegisterServicesTemplates();
