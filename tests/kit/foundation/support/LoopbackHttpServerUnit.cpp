// The engine tests' loopback HTTP server, built into this test executable too.
#include "tests/engine/support/LoopbackHttpServer.cpp" // NOLINT(bugprone-suspicious-include)
