// The board's tests push a won level to the loopback game server too; the double is built into
// this test program from its one source, unchanged.
#include "online/support/GameServerDouble.cpp"  // NOLINT(bugprone-suspicious-include)
