// The game program ends cleanly: after a normal run and after a data error it releases the engine and its data
// before static destruction (under the sanitizers a wrong order shows as a report and a failed exit).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct GameRun {
  int status = -1;
  std::string output;
};

// Runs the game headless for a few frames, with a scratch home so no save of the developer's is touched.
GameRun runGame(const fs::path& program, const fs::path& home) {
  const std::string command = "HOME='" + home.string() + "' XDG_DATA_HOME='" + home.string() +
                              "' FD_HEADLESS=1 FD_HEADLESS_FRAMES=60 SDL_AUDIODRIVER=dummy '" + program.string() +
                              "' 2>&1";
  GameRun r;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) r.output.append(buf, n);
  const int st = ::pclose(pipe);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

class GameExit : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("fd-exit-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "home");
    ASSERT_TRUE(fs::exists(build / "fardrift")) << "build the game first";
  }
  void TearDown() override { fs::remove_all(dir); }

  const fs::path build = FD_BUILD_DIR;
  fs::path dir;
};

TEST_F(GameExit, ANormalRunEndsWithExitCodeZeroAndNoSanitizerReport) {
  GameRun r = runGame(build / "fardrift", dir / "home");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("Sanitizer"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << r.output;
}

TEST_F(GameExit, ADataErrorEndsWithTheFileNamedAndNoSanitizerReport) {
  // The built game beside a copy of its data whose game.xml asks for a giant collision table.
  const fs::path game = dir / "game";
  fs::create_directories(game / "assets" / "data");
  fs::copy_file(build / "fardrift", game / "fardrift");
  fs::copy_file(build / "manifest", game / "manifest");
  for (const auto& entry : fs::directory_iterator(build / "assets"))
    if (entry.path().filename() != "data") fs::create_directory_symlink(entry.path(), game / "assets" / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(build / "assets" / "data"))
    fs::copy(entry.path(), game / "assets" / "data" / entry.path().filename(), fs::copy_options::recursive);
  std::ifstream in(build / "assets/data/game.xml");
  std::stringstream text;
  text << in.rdbuf();
  std::string xml = text.str();
  const size_t at = xml.find("<group id=\"");
  ASSERT_NE(at, std::string::npos);
  xml.insert(at, "<group id=\"2147483647\" name=\"Huge\"/>");
  std::ofstream(game / "assets/data/game.xml", std::ios::trunc) << xml;

  GameRun r = runGame(game / "fardrift", dir / "home");
  EXPECT_EQ(r.status, 255) << r.output;
  EXPECT_NE(r.output.find("Error : assets/data/game.xml: group attribute id is 2147483647"), std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("Sanitizer"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << r.output;
}

}  // namespace
