// Program entry: starts the application and turns an error that escapes it into "Error : <text>" and exit code -1.
#include <cstdio>
#include <exception>

#include "app/ApplicationMain.h"
#include "scripts/MyAssets.h"

int main(int, char**) {
  // Every class's registration and static start values ran during static initialisation.
  try {
    scripts::MyAssets::applyDeveloperStart();
    app::ApplicationMain::main();
  } catch (const std::exception& e) {
    std::printf("Error : %s\n", e.what());
    std::fflush(stdout);
    return -1;
  } catch (...) {
    std::printf("Error : %s\n", "unknown error");
    std::fflush(stdout);
    return -1;
  }
  return 0;
}
