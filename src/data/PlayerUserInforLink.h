// What the player record asks of the online side: the avatar picture after a read, and two
// game-server updates. The client data hub installs the real one; until then the default
// link only records the calls.
#pragma once

#include <string>
#include <vector>

class PlayerUserInfor;

class PlayerUserInforLink {
public:
    virtual ~PlayerUserInforLink() = default;
    virtual void SET_AvatarFor_Me(PlayerUserInfor& record) = 0;
    virtual void SVF_UpdateUserInfor_FbIdAndSynch(PlayerUserInfor& record) = 0;
    virtual void SVF_UpdateUserInfor_AllInforUser(PlayerUserInfor& record) = 0;
};

class RecordingPlayerUserInforLink : public PlayerUserInforLink {
public:
    std::vector<std::string> calls;
    void SET_AvatarFor_Me(PlayerUserInfor&) override { calls.emplace_back("SET_AvatarFor_Me"); }
    void SVF_UpdateUserInfor_FbIdAndSynch(PlayerUserInfor&) override {
        calls.emplace_back("SVF_UpdateUserInfor_FbIdAndSynch");
    }
    void SVF_UpdateUserInfor_AllInforUser(PlayerUserInfor&) override {
        calls.emplace_back("SVF_UpdateUserInfor_AllInforUser");
    }
};
