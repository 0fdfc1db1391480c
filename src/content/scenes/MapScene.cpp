#include "content/scenes/MapScene.h"

void RegisterMapScenes() {}
