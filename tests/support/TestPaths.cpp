#include "TestPaths.h"

#include <string>

namespace support {

// This one file is compiled with the checkout's paths.
const char* buildDir() {
  static const std::string dir = FD_PATH_BUILD;
  return dir.c_str();
}
const char* sourceDir() {
  static const std::string dir = FD_PATH_SOURCE;
  return dir.c_str();
}
const char* fixturesDir() {
  static const std::string dir = std::string(FD_PATH_SOURCE) + "/tests/fixtures";
  return dir.c_str();
}

}  // namespace support
