// What the progress access point needs from the layers built after it: the live player record
// (held by the client data hub), the level being played (held by the level loader) and the push of
// an improved level result to the game server. The game-server client installs the real one.
#pragma once

class PlayerUserInfor;

class GameDataLink {
public:
    virtual ~GameDataLink() = default;
    // The hub's record; none before the hub has made it.
    virtual PlayerUserInfor* LiveRecord() = 0;
    // The level loader's level, 0 when none is loaded.
    virtual int LoadedLevel() = 0;
    // Sends the result only when the network is reachable and an account exists.
    virtual void SVF_PushLevelsComplete(int ilevels, int iScore) = 0;
};
