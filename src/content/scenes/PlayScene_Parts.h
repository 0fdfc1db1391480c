// The pieces of the play scene built in files of their own: the top bar with its target slots,
// and the popups with their openers. Popup templates are registered under "Popups/<name>" (for
// example "Popups/TargetPopup"); the opener named <name> copies that template.
#pragma once

class Board;
class GameObject;
class UITarget;
class UITop;

// The top bar's height on its canvas, from the top edge.
constexpr float kTopBarHeight = 256;

struct PlayTopBar {
    UITop* top = nullptr;
    UITarget* target = nullptr;
    GameObject* slots[4] = {};  // the four target slots; icons fly to their world positions
};

// Builds the top bar on the canvas "CanvasUITop".
PlayTopBar BuildPlayTopBar(GameObject* canvas);

// Gives an icon the clip it plays when it lands in the top bar ("Land", played by the code that
// flies it): it swells and melts away.
void AddArrivalClip(GameObject* icon);

// Gives the board its popup openers (kept under the board object) and the popup templates they
// copy onto the canvas "CanvasUIPopup".
void BuildPlayPopups(Board* board, GameObject* boardObj, GameObject* popupCanvas);

// The templates of the play scene's popups, except the target popup's.
void RegisterPlayPopupTemplates();
// The target popup's template "Popups/TargetPopup", whose targets fly to the top bar's slots.
void RegisterTopBarTemplates();

// The win popup "Popups/WinPopup" (PlayScene_WinPopup.cpp).
void RegisterWinPopupTemplate();
// The lose and pause popups ("Popups/LosePopup", "Popups/PausePopup"; PlayScene_LosePopup.cpp).
void RegisterLosePopupTemplates();
