// The game-server client: builds every request to the game server, sends it with the HTTP client
// and hands each reply to the client data hub's readers. One request of a kind runs at a time.
// Survives every scene change.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class ServerGameController : public Component {
public:
    static Ref<ServerGameController> Instance;
};
