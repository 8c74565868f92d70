#pragma once
// The harness moved to tests/support/GameBoot.h; this name stays for tests that still include it here.
#include "../support/GameBoot.h"
