// One row of a top-10 list, or the player's own place in one: name, level, stars, coins and the
// place, shown as a medal for places 1 to 3 and as a number otherwise (0 too: no place given).
#pragma once

#include <array>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;
class PlayerBasicInfor;
class PlayerUserInfor;
struct Sprite;
class Text;

class UnitRankList : public Component {
public:
    Ref<Text> txName, txLevel, txStar, txCoin, txRank;
    std::array<std::shared_ptr<Sprite>, 3> pArrSpriteRank;
    Ref<Image> ImgAvatar, ImgRank;

    void SetUnitInfor(const PlayerBasicInfor& player, int place);
    void SetUnitInfor(const PlayerUserInfor& player, int place);
    int shownId() const { return m_iID; }

private:
    void Show(int id, const std::string& name, int level, int star, int coin, int icon,
              const std::shared_ptr<Sprite>& picture, int place);
    int m_iID = 0;
};
