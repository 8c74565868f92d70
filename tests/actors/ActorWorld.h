#pragma once
// The harness moved to tests/support/ActorWorld.h; this name stays for tests that still include it here.
#include "../support/ActorWorld.h"
