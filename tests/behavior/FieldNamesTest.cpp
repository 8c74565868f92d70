// Behaviour fields by name: a script reaches each attribute's field by the field's own name, and the game data by
// the display name; and every attribute a script class declares is registered under the name of the member it
// binds (an attribute whose display name gives another identifier names its field with attrAs).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "orlinth/behavior/Behavior.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/behavior/ScriptDeclaration.h"
#include "runtime/Registry.h"
#include "runtime/ScriptError.h"
#include "../support/TestPaths.h"

using namespace orlinth;

namespace {

namespace fs = std::filesystem;

// A behaviour of a game class by its registered name, created without its init (no engine runs here).
BehaviorPtr behaviour(const std::string& name, const std::string& cls, bool actor) {
  auto b = std::make_shared<Behavior>(rt::Value(), nullptr, 1, name, cls, true, false, AttributeMap{},
                                      actor ? "actor" : "scene", false);
  b->cls = rt::Registry::instance().find(cls);
  return b;
}

TEST(FieldNames, ScriptsReachTheFieldsByTheirOwnNames) {
  struct Case {
    const char* cls;
    const char* behaviour;
    bool actor;
    const char* field;
    const char* display;
    rt::Value set;
  };
  const Case cases[] = {
      {"scripts.Design_335_335_UpgradeShopInterface", "Upgrade Shop Interface", true, "_IsUpgradeShop",
       "Is Upgrade Shop Only?", rt::Value(true)},
      {"scripts.Design_536_536_achievements", "achievements", false, "_achiconX", "ach_icon_X", rt::Value(142.0)},
      {"scripts.Design_536_536_achievements", "achievements", false, "_achiconY", "ach_icon_Y", rt::Value(92.0)},
      {"scripts.Design_536_536_achievements", "achievements", false, "_legendjumpercheck", "legend_jumper_check",
       rt::Value(50.0)},
      {"scripts.Design_538_538_achiconscode", "ach icons code", true, "_achtype", "ach_type",
       rt::Value("ach_legend_jumper")},
      {"scripts.SceneEvents_15", "SceneEvents_15", false, "_achiconX", "ach_icon_X", rt::Value(142.0)},
      {"scripts.SceneEvents_15", "SceneEvents_15", false, "_achiconY", "ach_icon_Y", rt::Value(160.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " " + c.field);
    auto b = behaviour(c.behaviour, c.cls, c.actor);
    ASSERT_TRUE(b->cls) << "registered";
    b->initScript(true);
    BehaviorManager manager;
    manager.add(b);
    try {
      manager.setAttribute(c.behaviour, c.field, c.set);
    } catch (const rt::ScriptError& e) {
      ADD_FAILURE() << e.text();
    }
    EXPECT_EQ(manager.getAttribute(c.behaviour, c.field).toString(), c.set.toString()) << "by the field's name";
    EXPECT_EQ(manager.getAttribute(c.behaviour, c.display).toString(), c.set.toString()) << "by the display name";
    manager.destroy();
    b->script.reset();
  }
}

// ---- the declarations in the sources ----

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The quoted text starting at `at` (on its opening quote), and the position after its closing quote.
std::string quoted(const std::string& s, size_t& at) {
  std::string out;
  for (++at; at < s.size() && s[at] != '"'; ++at) {
    if (s[at] == '\\' && at + 1 < s.size()) ++at;
    out += s[at];
  }
  ++at;
  return out;
}

void skipSpace(const std::string& s, size_t& at) {
  while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at]))) ++at;
}

// "<where>:<line>: ..." for each `.attr("display", ...&X::_member...` whose field, derived from the display name,
// is not the member's name, and each `.attrAs("display", "_field", ...&X::_member...` whose field is not it.
std::vector<std::string> misnamedFields(const std::string& text, const std::string& where) {
  std::vector<std::string> faults;
  for (const std::string head : {".attr(", ".attrAs("}) {
    for (size_t at = text.find(head); at != std::string::npos; at = text.find(head, at + 1)) {
      size_t p = at + head.size();
      skipSpace(text, p);
      if (p >= text.size() || text[p] != '"') continue;
      const std::string display = quoted(text, p);
      std::string field = ScriptDeclaration::fieldNameFor(display);
      skipSpace(text, p);
      if (p >= text.size() || text[p] != ',') continue;
      ++p;
      skipSpace(text, p);
      if (head == ".attrAs(") {
        if (p >= text.size() || text[p] != '"') continue;
        field = quoted(text, p);
        skipSpace(text, p);
        if (p >= text.size() || text[p] != ',') continue;
        ++p;
      }
      // The member is the last `::name` of the argument that binds it.
      const size_t end = text.find(',', p);
      const std::string arg = text.substr(p, end == std::string::npos ? std::string::npos : end - p);
      const size_t colons = arg.rfind("::");
      if (colons == std::string::npos) continue;
      std::string member;
      for (size_t q = colons + 2; q < arg.size() && (std::isalnum(static_cast<unsigned char>(arg[q])) || arg[q] == '_');
           ++q)
        member += arg[q];
      if (member == field) continue;
      const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
      faults.push_back(where + ":" + std::to_string(line) + ": attribute \"" + display + "\" binds " + member +
                       " but registers it as " + field);
    }
  }
  return faults;
}

TEST(FieldNames, EveryAttributeIsRegisteredUnderItsMembersName) {
  // A planted fault of each form is found; the right forms are not.
  const std::string planted = R"(
      .attr("Is Upgrade Shop Only?", &Self::_IsUpgradeShop, "boolean", false)
      .attrAs("Weapom Text", "_WeapomText", &Self::_MeleeType, "text", "null")
      .attr("Flicker Time", static_cast<double Self::*>(&P::_FlickerTime), "number", 0.2)
      .attrAs("Button Text", "_Bullettype", &Self::_Bullettype, "text", "null"))";
  const auto found = misnamedFields(planted, "planted");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], "planted:2: attribute \"Is Upgrade Shop Only?\" binds _IsUpgradeShop but registers it as "
                      "_IsUpgradeShopOnly");
  EXPECT_EQ(found[1], "planted:3: attribute \"Weapom Text\" binds _MeleeType but registers it as _WeapomText");

  const fs::path root = fs::path(FD_SOURCE_DIR) / "src" / "scripts";
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && (e.path().extension() == ".cpp" || e.path().extension() == ".h"))
      files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_GT(files.size(), 100u);
  std::vector<std::string> faults;
  for (const fs::path& f : files)
    for (std::string& fault : misnamedFields(slurp(f), fs::relative(f, root).string()))
      faults.push_back(std::move(fault));
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

}  // namespace
