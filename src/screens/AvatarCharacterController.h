// A player's marker on a world map: the avatar picture in a pin, the name under it, an info bubble
// with level, stars and coins that a tap opens and closes, and a medal for the top three places.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;
class Text;
struct Sprite;

class AvatarCharacterController : public Component {
public:
    Ref<GameObject> pObjInfor;
    Ref<Image> m_imgAvata;
    Ref<Text> txName, txLevel, txStar, txCoin;
    Ref<GameObject> objRankGold, objRankSilver, objRankCopper;

    void SetDataInforUser(std::shared_ptr<Sprite> picture, const std::string& name, const std::string& level,
                          const std::string& star, const std::string& coin);
    void SetAvatar(std::shared_ptr<Sprite> picture);
    void setRank(int place);
    void OnClickBtn_ShowInfor();
    void OnClickBtn_HideInfor();
    void OnClickBtn_ShowHide();
};
