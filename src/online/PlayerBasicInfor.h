// Another player as the game server reports them: a friend, a recommended player, a ranking row or
// the server's copy of this account during a Facebook conflict. Plain data, owned by its list.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct Sprite;

class PlayerBasicInfor {
public:
    int iIndex_Id = 0;
    std::string strId_Fb = "1111111111";  // "1111111111" = no Facebook account
    std::string strName = "Player_00000";
    int iLevelActive = 0;  // levels cleared in order
    int iStar = 0;
    int iCoin = 50;
    int iIndex_Icon = 12;  // built-in avatar number, from 1
    std::string strBoosterValue;  // only for the conflict's cloud copy
    std::shared_ptr<Sprite> spriteAvata;
    // Best score by 1-based level number (element 0 holds no level); -1 = not played.
    // Empty for lists that carry no scores.
    std::vector<int> arrLevelScore;
};
