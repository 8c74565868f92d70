// The test programs' precompiled header: what nearly every test source includes and costs most to compile,
// parsed once for all of them. Headers that change often stay out of it: a change here rebuilds every test.
#pragma once

#include "TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "runtime/Trace.h"
