// A session with no message bus is told so before SDL starts, so that the bus library launches none (a forked
// helper that can hang the window's start); a session bus that exists is left to SDL.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/app/SdlSubsystems.h"

namespace fs = std::filesystem;

namespace {

struct SavedVariable {
  explicit SavedVariable(const char* name) : name(name) {
    if (const char* v = std::getenv(name)) value = v;
  }
  ~SavedVariable() {
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
  }
  const char* name;
  std::optional<std::string> value;
};

// A listening socket at the path, as a session's bus leaves it in its runtime folder.
int listenAt(const fs::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 1) != 0) return -1;
  return fd;
}

}  // namespace

TEST(SessionBus, OnlyASessionWithoutABusIsToldItHasNone) {
  SavedVariable address("DBUS_SESSION_BUS_ADDRESS"), runtime("XDG_RUNTIME_DIR");
  const fs::path dir = fs::temp_directory_path() / ("fd-bus-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "with-bus");
  fs::create_directories(dir / "without-bus");
  std::ofstream(dir / "without-bus" / "bus") << "a file, not a socket";
  const int bus = listenAt(dir / "with-bus" / "bus");
  ASSERT_GE(bus, 0);
  struct Case {
    const char* what;
    const char* address;  // null: unset
    std::string runtime;  // empty: unset
    const char* expected;
  };
  const Case cases[] = {
      {"an address set", "unix:path=/run/user/1000/bus", "", "unix:path=/run/user/1000/bus"},
      {"the runtime folder's bus", nullptr, (dir / "with-bus").string(), nullptr},
      {"a runtime folder with no bus socket", nullptr, (dir / "without-bus").string(), "disabled:"},
      {"neither", nullptr, "", "disabled:"},
      {"an empty address", "", "", "disabled:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.address) ::setenv("DBUS_SESSION_BUS_ADDRESS", c.address, 1);
    else ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!c.runtime.empty()) ::setenv("XDG_RUNTIME_DIR", c.runtime.c_str(), 1);
    else ::unsetenv("XDG_RUNTIME_DIR");
    platform::keepOffAutolaunchedBus();
    const char* now = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (c.expected) {
      ASSERT_NE(now, nullptr);
      EXPECT_STREQ(now, c.expected);
    } else {
      EXPECT_EQ(now, nullptr);
    }
  }
  ::close(bus);
  fs::remove_all(dir);
}
