// Program entry: starts the application and turns an error that escapes it into "Error : <text>" and exit code -1.
#include <cstdio>
#include <exception>

#include "app/ApplicationMain.h"
#include "orlinth/Data.h"
#include "scripts/MyAssets.h"

namespace {

// Ends the engine, the window and the game data in order, before static destruction begins.
void endAll() {
  try {
    app::ApplicationMain::shutdown();
  } catch (...) {
  }
  orlinth::Data::reset();
}

int fail(const char* what) {
  std::printf("Error : %s\n", what);
  std::fflush(stdout);
  endAll();
  return -1;
}

}  // namespace

int main(int, char**) {
  // Every class's registration and static start values ran during static initialisation.
  try {
    scripts::MyAssets::applyDeveloperStart();
    app::ApplicationMain::main();
  } catch (const std::exception& e) {
    return fail(e.what());
  } catch (...) {
    return fail("unknown error");
  }
  endAll();
  return 0;
}
