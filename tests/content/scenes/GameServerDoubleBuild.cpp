// The online tests' loopback game server, compiled into this program as well (the identity screens).
#include "online/support/GameServerDouble.cpp"
