// One place on the level popup's leaderboard strip: name, score, picture, place and medal.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;
struct Sprite;
class Text;

class LeaderboardObjCtr : public Component {
public:
    Ref<Text> txName, txScore, txRank;
    Ref<Image> IconAvata;
    std::array<Ref<GameObject>, 3> objRank;
    int m_iScore = 0;
    int m_iRank = 0;

    // The player's own row shows name and score in green.
    void SetInfor(const std::string& name, int score, const std::shared_ptr<Sprite>& picture, bool isPlayer,
                  int iIndex_Icon = 0);
    void SetRank(int place, bool bIsPlayed);
    bool isPlayer() const { return isPlayer_; }

private:
    bool isPlayer_ = false;
};
