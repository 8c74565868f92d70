#pragma once
// The harness moved to tests/support/EngineHarness.h; this name stays for tests that still include it here.
#include "../support/EngineHarness.h"
