// The developer panel's objects: its button in a corner and the panel over the screen, on a
// canvas of their own that survives every scene change. Made once, and only with the setting
// `developer_panel` on; without it nothing is made.
#pragma once

class CrackController;

// The panel (made on the first call), or nothing when the setting is off.
CrackController* AddDeveloperPanel();
