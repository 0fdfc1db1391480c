// Holds one popup template and opens a copy of it. The popup framework fills in the opening;
// until then an opener only counts the requests.
#pragma once

#include <string>

#include "platform/core/Component.h"

class PopupOpener : public Component {
public:
    std::string popupName;  // the template's name; an open copy is "<popupName>(Clone)"
    int openRequests = 0;

    virtual void OpenPopup(bool playSound) { ++openRequests; }
};
