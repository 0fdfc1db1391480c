// The map's social popups: friends, rankings and the feedback mail, and the map's buttons that
// open the first two.
#pragma once

class GameObject;
class MapScene;

void RegisterSocialPopups();
// The friends button ("BtnFriends", with its request badge) and the ranking button ("BtnRank").
void AddSocialButtons(GameObject* canvas, MapScene* map);
// The level popup's leaderboard strip, below its Play button.
void AddLevelLeaderboard(GameObject* popup);
