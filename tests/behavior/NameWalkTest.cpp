// The name walk: every message and behaviour name that the scripts (src/scripts/) and the game data (data/) still
// give as text is one that a registered class answers, so a misspelt or dropped name fails here, not in play.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "orlinth/behavior/NameCheck.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/behavior/ScriptDeclaration.h"
#include "runtime/Registry.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<fs::path> filesUnder(const fs::path& root, std::set<std::string> extensions) {
  std::vector<fs::path> out;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && extensions.count(e.path().extension().string())) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// The name faults of one source text: message literals nothing answers, behaviour names nothing declares.
std::vector<std::string> nameFaults(const std::string& text) {
  std::vector<std::string> faults;
  static const std::regex message(R"re("(_customEvent_[A-Za-z0-9_]*)")re");
  for (std::sregex_iterator it(text.begin(), text.end(), message), end; it != end; ++it)
    if (!orlinth::names::messageAnswered(rt::Name((*it)[1].str()))) faults.push_back("message " + (*it)[1].str());
  // The calls that address a behaviour by name, with the name written out as their first argument.
  static const std::regex behaviour(
      R"re(\b(?:say|sayToScene|getValue|setValue|getValueForScene|setValueForScene|hasBehavior|sceneHasBehavior|enableBehavior|disableBehavior|enableBehaviorForScene|disableBehaviorForScene|isBehaviorEnabled|isBehaviorEnabledForScene|call2)\(\s*"([^"]+)")re");
  for (std::sregex_iterator it(text.begin(), text.end(), behaviour), end; it != end; ++it)
    if (!orlinth::names::behaviorDeclared((*it)[1].str())) faults.push_back("behaviour \"" + (*it)[1].str() + "\"");
  return faults;
}

std::set<int> registeredBehaviourIds() {
  std::set<int> ids;
  for (const rt::ClassInfo* c : rt::Registry::instance().subclassesOf(orlinth::Script::CLASS_NAME))
    if (const auto* d = orlinth::ScriptDeclaration::of(c); d && d->behaviorID >= 0) ids.insert(d->behaviorID);
  return ids;
}

TEST(NameWalk, EveryNameTheScriptsWriteOutIsRegistered) {
  const fs::path root = fs::path(FD_SOURCE_DIR) / "src" / "scripts";
  std::vector<std::string> faults;
  for (const fs::path& p : filesUnder(root, {".h", ".cpp"}))
    for (const std::string& f : nameFaults(readFile(p))) faults.push_back(fs::relative(p, root).string() + ": " + f);
  EXPECT_TRUE(faults.empty()) << [&] {
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    return all;
  }();
}

TEST(NameWalk, EveryBehaviourTheDataAttachesIsRegistered) {
  const std::set<int> ids = registeredBehaviourIds();
  static const std::regex attached(R"re(<snippet id="(-?[0-9]+)"|eventsnippetid="(-?[0-9]+)")re");
  std::vector<std::string> faults;
  for (const fs::path& p : filesUnder(fs::path(FD_SOURCE_DIR) / "data", {".xml"})) {
    if (p.filename() == "behaviors.xml") continue;  // generated from the registered classes
    const std::string text = readFile(p);
    for (std::sregex_iterator it(text.begin(), text.end(), attached), end; it != end; ++it) {
      const int id = std::stoi((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
      if (id >= 0 && !ids.count(id)) faults.push_back(p.filename().string() + ": behaviour " + std::to_string(id));
    }
  }
  EXPECT_TRUE(faults.empty()) << faults.size() << " unregistered, first: " << (faults.empty() ? "" : faults[0]);
}

// The walk itself finds a misspelt message, a misspelt behaviour name and a message nobody declares.
TEST(NameWalk, FindsMisspeltNames) {
  struct Case {
    const char* text;
    std::vector<std::string> faults;
  };
  const Case cases[] = {
      {R"(Script::sayToScene("Scene Stuff", "_customEvent_TurnPass");)", {}},
      {R"(Script::sayToScene("Scene Stuff", "_customEvent_TurnPas");)", {"message _customEvent_TurnPas"}},
      {R"(actor->say("Scene Stufff", rt::Name("_customEvent_TurnPass"), {});)", {"behaviour \"Scene Stufff\""}},
      {R"(const std::string e = "_customEvent_wind_" + std::to_string(n);)", {"message _customEvent_wind_"}},
  };
  for (const Case& c : cases) EXPECT_EQ(nameFaults(c.text), c.faults) << c.text;
}

}  // namespace
