// The game program ends cleanly: after a normal run and after a data error it releases the engine and its data
// before static destruction (under the sanitizers a wrong order shows as a report and a failed exit).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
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

std::string readText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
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

// A copy of the built game beside a copy of its data, with one data file changed by `damage`.
fs::path damagedGame(const fs::path& build, const fs::path& dir, const std::string& file,
                     const std::function<void(std::string&)>& damage) {
  const fs::path game = dir / "game";
  fs::remove_all(game);
  fs::create_directories(game / "assets" / "data");
  fs::copy_file(build / "fardrift", game / "fardrift");
  fs::copy_file(build / "manifest", game / "manifest");
  for (const auto& entry : fs::directory_iterator(build / "assets"))
    if (entry.path().filename() != "data") fs::create_directory_symlink(entry.path(), game / "assets" / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(build / "assets" / "data"))
    fs::copy(entry.path(), game / "assets" / "data" / entry.path().filename(), fs::copy_options::recursive);
  std::string xml = readText(game / "assets/data" / file);
  damage(xml);
  std::ofstream(game / "assets/data" / file, std::ios::trunc) << xml;
  return game;
}

TEST_F(GameExit, DataErrorsEndWithTheFileNamedAndNoSanitizerReport) {
  // The scene the game opens with: its error comes after the game data and its animations exist, so the exit
  // has a full engine to end.
  const std::string gameXml = readText(build / "assets/data/game.xml");
  const size_t idAt = gameXml.find("defaultSceneID=\"");
  ASSERT_NE(idAt, std::string::npos);
  const std::string firstScene = gameXml.substr(idAt + 16, gameXml.find('"', idAt + 16) - idAt - 16);
  const std::string sceneFile = "scene-" + firstScene + ".xml";

  struct Case {
    std::string file;
    std::function<void(std::string&)> damage;
    int status;
    std::string message;
  };
  const Case cases[] = {
      // A giant collision table: refused while the game data loads, and the game stops.
      {"game.xml",
       [](std::string& xml) {
         const size_t at = xml.find("<group id=\"");
         ASSERT_NE(at, std::string::npos);
         xml.insert(at, "<group id=\"2147483647\" name=\"Huge\"/>");
       },
       255, "Error : assets/data/game.xml: group attribute id is 2147483647"},
      // A giant first scene: refused when the scene loads; the game goes on and ends normally.
      {sceneFile,
       [](std::string& xml) {
         const size_t scene = xml.find("<scene ");
         ASSERT_NE(scene, std::string::npos);
         const size_t width = xml.find(" width=\"", scene) + 8;
         xml.replace(width, xml.find('"', width) - width, "2147483647");
       },
       0, "assets/data/" + sceneFile + ": the number of tile columns is"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    GameRun r = runGame(damagedGame(build, dir, c.file, c.damage) / "fardrift", dir / "home");
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Sanitizer"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << r.output;
  }
}

}  // namespace
