// The reward popups' templates, registered for the map and the play screen alike.
#pragma once

void RegisterRewardPopups();
