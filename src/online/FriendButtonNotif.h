// The badge on the map's friends button ("BtnFriends"): how many friend requests wait.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Text;

class FriendButtonNotif : public Component {
public:
    static constexpr const char* kButtonName = "BtnFriends";

    Ref<GameObject> pObjNotif;
    Ref<Text> txWaitAcceptNotif;

    void UpdateStatus();
    void Start() override;
};
