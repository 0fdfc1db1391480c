#include "content/scenes/PlayScene_Parts.h"

void RegisterWinPopupTemplate() {}
