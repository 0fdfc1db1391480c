// The rows of the friends popup: a friend (or a random active player, shown the same way), a
// recommended player with its add button, and an incoming request with its accept button.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;
class PlayerBasicInfor;
class Text;

class UnitFriendsList : public Component {
public:
    Ref<Text> txRank, txName, txLevel, txStar, txCoin;
    Ref<Image> ImgAvatar;

    void SetCellInfor(const PlayerBasicInfor& player, int rank);
};

class UnitRecommendList : public Component {
public:
    Ref<Text> txName, txLevel, txStar, txCoin;
    Ref<Image> ImgAvatar;

    void SetCellInfor(const PlayerBasicInfor& player);
    // Moves the player into the hub's outgoing queue and hides the row.
    void OnClickBtn_Add();
    int shownId() const { return m_iID; }

private:
    int m_iID = 0;
};

class UnitAcceptList : public Component {
public:
    Ref<Text> txName, txLevel, txStar, txCoin;
    Ref<Image> ImgAvatar;

    void SetCellInfor(const PlayerBasicInfor& player);
    // Accepts the request, drops it from the hub's incoming list and hides the row.
    void OnClickBtn_Ok();
    int shownId() const { return m_iID; }

private:
    int m_iID = 0;
};
