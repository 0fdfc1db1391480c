#include "content/scenes/LevelPopup.h"

void RegisterLevelPopupTemplates() {}
