/*
 * Stores all four strings, but displays just the name and the level line, each only if its label
 * is set.
 */
#include "screens/MapMarker.h"

#include "platform/ui/Text.h"

void MapMarker::SetDataInforUser(const std::string& name, const std::string& levelLine, const std::string& stars,
                                 const std::string& coins) {
    strName = name;
    strLevel = levelLine;
    strStar = stars;
    strCoin = coins;
    if (nameText) nameText->text = name;
    if (levelText) levelText->text = levelLine;
}
