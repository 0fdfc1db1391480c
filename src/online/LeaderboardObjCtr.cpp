/*
 * Fills one row of the level strip: SetInfor stores the score and paints the texts and picture,
 * and SetRank later reads that stored score to choose the medal, so SetInfor has to run first.
 */
#include "online/LeaderboardObjCtr.h"

#include <string>

#include "online/SocialView.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void LeaderboardObjCtr::SetInfor(const std::string& name, int score, const std::shared_ptr<Sprite>& picture,
                                 bool isPlayer, int iIndex_Icon) {
    isPlayer_ = isPlayer;
    m_iScore = score;
    if (txName) txName->text = name;
    if (txScore) txScore->text = std::to_string(score);
    SocialView::ShowAvatar(IconAvata.get(), name, iIndex_Icon, picture);
    if (isPlayer) {
        const Color green = Color::FromBytes(40, 170, 60);
        if (txName) txName->color = green;
        if (txScore) txScore->color = green;
    }
}

void LeaderboardObjCtr::SetRank(int place, bool bIsPlayed) {
    m_iRank = place;
    if (txRank) txRank->text = std::to_string(place);
    // A medal needs a played level and a score other than 0: place 2 then lights objRank[1] alone,
    // while a score of 0 hides all the medals.
    if (bIsPlayed && m_iScore != 0) {
        // From place 4 the medals stay as the template has them.
        if (place >= 1 && place <= 3)
            for (int i = 0; i < 3; ++i)
                if (objRank[static_cast<std::size_t>(i)]) objRank[static_cast<std::size_t>(i)]->SetActive(i == place - 1);
        return;
    }
    for (auto& medal : objRank)
        if (medal) medal->SetActive(false);
}
