// The level popup "Popups/LevelPopup" opened on the world maps, and the shop popups of the three
// begin boosters it opens ("Popups/BeginBooster1Popup" to "Popups/BeginBooster3Popup"). Call once
// at start-up.
#pragma once

void RegisterLevelPopupTemplates();
