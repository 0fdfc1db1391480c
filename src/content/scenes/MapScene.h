// The eight world maps "2.MapScene_World1" to "2.MapScene_World8", each a scrolling path of level
// buttons. Call once at start-up.
#pragma once

void RegisterMapScenes();
