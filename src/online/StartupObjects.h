// The objects that live for the whole run: the registry, the progress access point, the start-up
// preferences, the level loader, the client data hub, the game-server client and the Facebook adapter.
// The first scene makes them; each survives every scene change.
#pragma once

class Configure;
class GameData;
class LevelLoader;
class ClientGameController;
class ServerGameController;

struct LongLivedObjects {
    Configure* configure = nullptr;
    GameData* gameData = nullptr;
    LevelLoader* levelLoader = nullptr;
    ClientGameController* clientGameController = nullptr;
    ServerGameController* serverGameController = nullptr;
};

// Call from the first scene's builder. Makes each object that does not exist yet, in the order
// their users need (the preferences before the hub reads them, the hub before the game-server
// client starts), so calling it again when the first scene is entered again makes nothing new.
// The account start step runs when the game-server client starts, in the next frame.
LongLivedObjects CreateLongLivedObjects();

// Points the progress access point at the hub's record, the level loader and the game-server
// client. CreateLongLivedObjects does it; tests that build the objects by hand call it.
void LinkProgressToOnline();
