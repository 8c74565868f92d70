// The name walk: every message and behaviour name that the scripts (src/scripts/) and the game data (data/) still
// give as text is one that a registered class answers, so a misspelt or dropped name fails here, not in play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "orlinth/behavior/NameCheck.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/behavior/ScriptDeclaration.h"
#include "runtime/Registry.h"
#include "../support/TestPaths.h"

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

bool wordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Each place where `head` stands in the text, with the position just after it.
template <class F>
void eachAfter(const std::string& text, const std::string& head, F&& f) {
  for (size_t at = text.find(head); at != std::string::npos; at = text.find(head, at + 1)) f(at, at + head.size());
}

// The text from `from` up to the closing quote, when one comes before the line ends.
std::optional<std::string> quotedRest(const std::string& text, size_t from) {
  const size_t close = text.find_first_of("\"\n", from);
  if (close == std::string::npos || text[close] != '"') return std::nullopt;
  return text.substr(from, close - from);
}

// The static blocks that classes give by name (their "statics" map), which a call by name reaches as well.
const std::set<std::string>& staticBlocks() {
  static const std::set<std::string> names = [] {
    std::set<std::string> out;
    for (const rt::ClassInfo* c : rt::Registry::instance().subclassesOf(orlinth::Script::CLASS_NAME)) {
      const auto found = c->meta().find("statics");
      if (found == c->meta().end() || !found->second.isMap()) continue;
      for (const rt::Value& key : found->second.asMap()->keys()) out.insert(key.toString());
    }
    return out;
  }();
  return names;
}

// The name faults of one source text: message literals nothing answers, behaviour names nothing declares.
std::vector<std::string> nameFaults(const std::string& text) {
  std::vector<std::string> faults;
  for (const char* head : {"\"_customEvent_", "\"_customBlock_"})
    eachAfter(text, head, [&](size_t at, size_t after) {
      size_t end = after;
      while (end < text.size() && wordChar(text[end])) ++end;
      if (end >= text.size() || text[end] != '"') return;
      const std::string name = text.substr(at + 1, end - at - 1);
      if (!orlinth::names::messageAnswered(rt::Name(name)) && !staticBlocks().count(name))
        faults.push_back("message " + name);
    });
  // The calls that address a behaviour by name, with the name written out as their first argument.
  static const char* const calls[] = {"say", "sayToScene", "getValue", "setValue", "getValueForScene",
                                      "setValueForScene", "hasBehavior", "sceneHasBehavior", "enableBehavior",
                                      "disableBehavior", "enableBehaviorForScene", "disableBehaviorForScene",
                                      "isBehaviorEnabled", "isBehaviorEnabledForScene", "call2"};
  std::vector<std::pair<size_t, std::string>> named;
  for (const char* call : calls)
    eachAfter(text, std::string(call) + "(", [&](size_t at, size_t after) {
      if (at > 0 && wordChar(text[at - 1])) return;
      while (after < text.size() && std::isspace(static_cast<unsigned char>(text[after]))) ++after;
      if (after >= text.size() || text[after] != '"') return;
      if (auto name = quotedRest(text, after + 1); name && !name->empty()) named.emplace_back(at, *name);
    });
  std::sort(named.begin(), named.end());
  for (const auto& [at, name] : named)
    if (!orlinth::names::behaviorDeclared(name)) faults.push_back("behaviour \"" + name + "\"");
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
  std::vector<std::string> faults;
  for (const fs::path& p : filesUnder(fs::path(FD_SOURCE_DIR) / "data", {".xml"})) {
    if (p.filename() == "behaviors.xml") continue;  // generated from the registered classes
    const std::string text = readFile(p);
    std::vector<std::pair<size_t, int>> found;
    for (const char* head : {"<snippet id=\"", "eventsnippetid=\""})
      eachAfter(text, head, [&](size_t at, size_t after) {
        const auto number = quotedRest(text, after);
        if (!number || number->empty() || number->find_first_not_of("-0123456789") != std::string::npos) return;
        found.emplace_back(at, std::stoi(*number));
      });
    std::sort(found.begin(), found.end());
    for (const auto& [at, id] : found)
      if (id >= 0 && !ids.count(id)) faults.push_back(p.filename().string() + ": behaviour " + std::to_string(id));
  }
  EXPECT_TRUE(faults.empty()) << faults.size() << " unregistered, first: " << (faults.empty() ? "" : faults[0]);
}

// The walk itself finds a misspelt message or block, a misspelt behaviour name and a message nobody declares.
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
      {R"(Script::say(actor, "Label", "_customBlock_SetLabelTxt", {t});)", {"message _customBlock_SetLabelTxt"}},
  };
  for (const Case& c : cases) EXPECT_EQ(nameFaults(c.text), c.faults) << c.text;
}

}  // namespace
