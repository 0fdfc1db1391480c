/*
 * Writes one ranking row. The two SetUnitInfor overloads take different player types and pass the
 * same fields to Show, which does all the work, so a change to the row's look belongs there.
 */
#include "online/UnitRankList.h"

#include <string>

#include "data/PlayerUserInfor.h"
#include "online/PlayerBasicInfor.h"
#include "online/SocialView.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void UnitRankList::SetUnitInfor(const PlayerBasicInfor& p, int place) {
    Show(p.iIndex_Id, p.strName, p.iLevelActive, p.iStar, p.iCoin, p.iIndex_Icon, p.spriteAvata, place);
}

void UnitRankList::SetUnitInfor(const PlayerUserInfor& p, int place) {
    Show(p.iIndex_Id, p.strName, p.iLevelActive, p.iStar, p.iCoin, p.iIndex_Icon, p.spriteAvata, place);
}

void UnitRankList::Show(int id, const std::string& name, int level, int star, int coin, int icon,
                        const std::shared_ptr<Sprite>& picture, int place) {
    m_iID = id;
    if (txName) txName->text = name;
    // Levels cleared, as stored: the same for other players and for the player.
    if (txLevel) txLevel->text = "Level " + std::to_string(level);
    if (txStar) txStar->text = std::to_string(star);
    if (txCoin) txCoin->text = std::to_string(coin);
    SocialView::ShowAvatar(ImgAvatar.get(), name, icon, picture);
    // The range check also guards the array of three sprites: place 1 uses index 0 and place 3
    // index 2, while 0 or 4 never reaches it.
    const bool medal = place >= 1 && place <= 3;
    if (ImgRank) {
        if (medal) ImgRank->sprite = pArrSpriteRank[static_cast<std::size_t>(place - 1)];
        // Medal and number are switched in opposite directions on every call, so a row filled
        // again with another place does not keep the earlier display.
        ImgRank->gameObject()->SetActive(medal);
    }
    if (txRank) {
        txRank->text = std::to_string(place);
        txRank->gameObject()->SetActive(!medal);
    }
}
