// `cmake --install` with a prefix gives a game that a Linux desktop lists and that runs from where it was put.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "../support/CommandRun.h"
#include "../support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// The Bitstream Vera notice of fonts-dejavu-core's copyright file in plain text ("" where the package is absent):
// its continuation lines lose their leading space and a lone "." is an empty line.
std::string packagedFontsLicence() {
  std::istringstream in(support::readFile("/usr/share/doc/fonts-dejavu-core/copyright"));
  std::string text, line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!inside) {
      static const std::string start = "Copyright: Copyright (c) 2003 by Bitstream";
      if (line.rfind(start, 0) != 0) continue;
      inside = true;
      text = line.substr(std::string("Copyright: ").size()) + "\n";
      continue;
    }
    if (line.empty()) break;
    if (line.rfind("License:", 0) == 0) continue;
    if (line[0] == ' ') line.erase(0, 1);
    text += (line == "." ? "" : line) + "\n";
  }
  return text;
}

// The folders a configured build's install script puts each file it names in: every "file(INSTALL ...)" call of
// its cmake_install.cmake (a call may run over several lines), as "folder: the files" lines.
std::string installDestinations(const fs::path& build) {
  const std::string script = support::readFile(build / "cmake_install.cmake");
  static const std::string call = "file(INSTALL DESTINATION \"${CMAKE_INSTALL_PREFIX}/";
  std::string out;
  for (size_t at = script.find(call); at != std::string::npos; at = script.find(call, at + 1)) {
    const size_t from = at + call.size();
    const size_t folderEnd = script.find('"', from);
    const size_t end = std::min(script.find(')', folderEnd), script.find(" REGEX ", folderEnd));  // files end there
    std::string files;
    for (size_t q = script.find('"', folderEnd + 1); q < end; q = script.find('"', q + 1)) {
      const size_t close = script.find('"', q + 1);
      const std::string file = script.substr(q + 1, close - q - 1);
      files += " " + file.substr(file.rfind('/') + 1);
      q = close;
    }
    out += script.substr(from, folderEnd - from) + ":" + files + "\n";
  }
  return out;
}

// Debian puts game data in share/games: the data goes there, while the desktop entry, the icons and the notices
// stay under share/, where desktops and users look.
TEST(GameInstall, TheDebianGamesLayoutKeepsTheEntryAndIconsWhereDesktopsLook) {
  const fs::path build = fs::temp_directory_path() / ("fd-install-layout-" + std::to_string(::getpid()));
  fs::remove_all(build);
  const support::CommandResult configured = support::runCommand(
      "cmake -S '" + fs::path(FD_SOURCE_DIR).string() + "' -B '" + build.string() +
      "' -G Ninja -DBUILD_TESTING=OFF -DCMAKE_INSTALL_DATADIR=share/games -DCMAKE_INSTALL_BINDIR=games");
  ASSERT_EQ(configured.status, 0) << configured.output;
  const std::string destinations = installDestinations(build);
  for (const char* expected :
       {"games: fardrift\n", "share/games/fardrift: assets\n", "share/games/fardrift: manifest\n",
        "share/applications: fardrift.desktop\n", "share/icons/hicolor/48x48/apps: fardrift.png\n",
        "share/icons/hicolor/256x256/apps: fardrift.png\n", "share/doc/fardrift: FONTS-LICENSE README.notices\n"})
    EXPECT_NE(("\n" + destinations).find(std::string("\n") + expected), std::string::npos) << expected << "in\n" << destinations;
  fs::remove_all(build);
}

TEST(GameInstall, APrefixGetsTheGameItsDataDesktopEntryAndIconAndTheGameRunsFromThere) {
  const fs::path build = FD_BUILD_DIR;
  ASSERT_TRUE(fs::exists(build / "fardrift")) << "build the game first";
  const fs::path prefix = fs::temp_directory_path() / ("fd-install-" + std::to_string(::getpid()));
  fs::remove_all(prefix);
  const support::CommandResult installed =
      support::runCommand("cmake --install '" + build.string() + "' --prefix '" + prefix.string() + "'");
  ASSERT_EQ(installed.status, 0) << installed.output;

  for (const char* file : {"bin/fardrift", "share/fardrift/manifest", "share/fardrift/assets/data/game.xml",
                           "share/applications/fardrift.desktop", "share/icons/hicolor/256x256/apps/fardrift.png",
                           "share/icons/hicolor/48x48/apps/fardrift.png", "share/doc/fardrift/FONTS-LICENSE",
                           "share/doc/fardrift/README.notices"})
    EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
  // The build's stamps stay in the build.
  for (const char* stamp : {"share/fardrift/assets/.built", "share/fardrift/assets/.scenes-built"})
    EXPECT_FALSE(fs::exists(prefix / stamp)) << stamp;
  // The fonts' licence travels with the fonts drawn from them.
  const std::string notice = support::readFile(prefix / "share/doc/fardrift/FONTS-LICENSE");
  EXPECT_NE(notice.find("Bitstream Vera"), std::string::npos);
  EXPECT_NE(notice.find("Permission is hereby granted"), std::string::npos);
  // Whole, as the fonts' package carries it: its copyright file's licence paragraph, un-indented.
  const std::string packaged = packagedFontsLicence();
  if (!packaged.empty()) {
    EXPECT_NE(notice.find(packaged), std::string::npos) << "the licence text differs from\n" << packaged;
  }
  const std::string entry = support::readFile(prefix / "share/applications/fardrift.desktop");
  for (const char* line : {"[Desktop Entry]\n", "\nType=Application\n", "\nName=FAR DRIFT Fleet Gambit\n",
                           "\nExec=fardrift\n", "\nIcon=fardrift\n", "\nCategories=Game;",
                           "\nStartupWMClass=fardrift\n"})
    EXPECT_NE(entry.find(line), std::string::npos) << line;
  // Each icon is a PNG of the size of its folder.
  for (const unsigned size : {256u, 48u}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const std::string icon = support::readFile(prefix / "share/icons/hicolor" / folder / "apps/fardrift.png");
    ASSERT_GE(icon.size(), 24u) << folder;
    EXPECT_EQ(icon.substr(1, 3), "PNG") << folder;
    const auto be32 = [&](size_t at) {
      return (unsigned(uint8_t(icon[at])) << 24) | (unsigned(uint8_t(icon[at + 1])) << 16) |
             (unsigned(uint8_t(icon[at + 2])) << 8) | unsigned(uint8_t(icon[at + 3]));
    };
    EXPECT_EQ(be32(16), size) << folder;
    EXPECT_EQ(be32(20), size) << folder;
  }

  // Started from another folder, the installed game finds its data from its own folder and runs; so does a game
  // put in games/ as a distribution's packages put it (CMAKE_INSTALL_BINDIR=games).
  const fs::path home = prefix / "home";
  fs::create_directories(home);
  fs::create_directories(prefix / "games");
  fs::copy_file(prefix / "bin/fardrift", prefix / "games/fardrift");
  for (const char* program : {"bin/fardrift", "games/fardrift"}) {
    SCOPED_TRACE(program);
    const support::CommandResult run = support::runCommand(
        "cd / && HOME='" + home.string() + "' XDG_DATA_HOME='" + home.string() +
        "' FD_HEADLESS=1 FD_HEADLESS_FRAMES=60 SDL_AUDIODRIVER=dummy '" + (prefix / program).string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("manifest"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Load Atlas"), std::string::npos) << run.output;
  }
  fs::remove_all(prefix);
}

}  // namespace
