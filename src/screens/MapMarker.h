// A marker standing on the map path: a pin with a name and a level line under it. The player's
// marker is filled from the record; friends' markers come with the social screens.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Text;

class MapMarker : public Component {
public:
    Ref<Text> nameText, levelText;
    std::string strName, strLevel, strStar, strCoin;
    int rank = 0;

    void SetDataInforUser(const std::string& name, const std::string& levelLine, const std::string& stars,
                          const std::string& coins);
    void setRank(int value) { rank = value; }
};
