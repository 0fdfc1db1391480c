// The online tests' loopback game server, compiled into this program as well (its time endpoint).
#include "online/support/GameServerDouble.cpp"
