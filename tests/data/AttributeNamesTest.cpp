// The names the scripts write as text, checked against what declares them: every game attribute a script reads or
// writes by a literal name is declared in game.xml (a literal that a name is appended to must begin a declared
// name), and every actor value a script reads by a literal name is one that some script sets. A planted misspelling
// of each kind fails the check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include <pugixml.hpp>

#include "orlinth/models/GameAttributeDeclaration.h"

namespace fs = std::filesystem;

namespace {

struct Literal {
  std::string file;
  int line = 0;
  std::string call;  // the function before the literal
  std::string text;
  bool prefix = false;  // "text" + something
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Each call of one of `calls` (written with its opening parenthesis) whose first argument starts with a string
// literal, in the sources under `root`.
std::vector<Literal> literals(const fs::path& root, const std::vector<std::string>& calls) {
  std::vector<Literal> out;
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && (e.path().extension() == ".cpp" || e.path().extension() == ".h"))
      files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    const std::string s = slurp(f);
    for (const std::string& call : calls) {
      for (size_t at = s.find(call); at != std::string::npos; at = s.find(call, at + 1)) {
        // A whole name: "ga::set(" but not "xga::set(", "getActorValue(" but not "forgetActorValue(".
        if (at > 0 && (std::isalnum(static_cast<unsigned char>(s[at - 1])) || s[at - 1] == '_')) continue;
        size_t p = at + call.size();
        while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p]))) ++p;
        if (p >= s.size() || s[p] != '"') continue;
        std::string text;
        for (++p; p < s.size() && s[p] != '"'; ++p) {
          if (s[p] == '\\' && p + 1 < s.size()) ++p;
          text += s[p];
        }
        size_t q = p + 1;
        while (q < s.size() && std::isspace(static_cast<unsigned char>(s[q]))) ++q;
        Literal l;
        l.file = fs::relative(f, root).string();
        l.line = 1 + static_cast<int>(std::count(s.begin(), s.begin() + static_cast<long>(at), '\n'));
        l.call = call.substr(0, call.size() - 1);
        l.text = text;
        l.prefix = q < s.size() && s[q] == '+';
        out.push_back(std::move(l));
      }
    }
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const Literal& a, const Literal& b) { return std::tie(a.file, a.line) < std::tie(b.file, b.line); });
  return out;
}

std::string where(const Literal& l) { return l.file + ":" + std::to_string(l.line) + ": "; }

const std::vector<std::string> kAttributeCalls = {
    "ga::get(",    "ga::set(",  "ga::isNumber(", "ga::number(",       "ga::setNumber(",    "ga::add(",
    "ga::isTrue(", "ga::text(", "ga::textIs(",   "getGameAttribute(", "setGameAttribute(",
    // the areas' own readers of a named attribute
    "volumeFraction(", "textOf(", "plain(", "statisticsList(", "statisticsMap(", "attrNum(", "attrText(", "covers(",
};

// "<file>:<line>: game attribute "<name>" is declared nowhere" for each literal game-attribute name of the scripts
// under `root` that `decls` lacks.
std::vector<std::string> undeclaredAttributes(const fs::path& root, const orlinth::GameAttributeDeclarations& decls) {
  std::vector<std::string> faults;
  for (const Literal& l : literals(root, kAttributeCalls)) {
    if (l.prefix) {
      bool begins = false;
      for (const auto& d : decls.all()) begins = begins || d.name.rfind(l.text, 0) == 0;
      if (!begins) faults.push_back(where(l) + "no game attribute begins with \"" + l.text + "\"");
    } else if (!decls.find(l.text)) {
      faults.push_back(where(l) + "game attribute \"" + l.text + "\" is declared nowhere");
    }
  }
  return faults;
}

// "<file>:<line>: actor value "<name>" is read but no script sets it" for each literal actor value read in the
// scripts under `root` that no script there sets by that literal name.
std::vector<std::string> unsetActorValues(const fs::path& root) {
  std::set<std::string> set;
  for (const Literal& l : literals(root, {"setActorValue("})) set.insert(l.text);
  std::vector<std::string> faults;
  for (const Literal& l : literals(root, {"getActorValue(", "hasActorValue("}))
    if (!l.prefix && !set.count(l.text))
      faults.push_back(where(l) + "actor value \"" + l.text + "\" is read but no script sets it");
  return faults;
}

orlinth::GameAttributeDeclarations declarationsOf(const fs::path& gameXml) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(gameXml.c_str())) << gameXml;
  std::vector<pugi::xml_node> elements;
  for (pugi::xml_node e : doc.child("game").child("attributes").children())
    if (e.type() == pugi::node_element) elements.push_back(e);
  return orlinth::GameAttributeDeclarations::read(elements);
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

const fs::path kScripts = fs::path(FD_SOURCE_DIR) / "src" / "scripts";

TEST(AttributeNames, EveryGameAttributeTheScriptsNameIsDeclared) {
  const fs::path game = fs::path(FD_BUILD_DIR) / "assets/data/game.xml";
  ASSERT_TRUE(fs::exists(game)) << "build the assets first (cmake --build)";
  const orlinth::GameAttributeDeclarations decls = declarationsOf(game);
  ASSERT_GT(decls.all().size(), 100u);
  const std::vector<Literal> uses = literals(kScripts, kAttributeCalls);
  EXPECT_GT(uses.size(), 1000u) << "the scan finds the scripts' uses";
  const std::vector<std::string> faults = undeclaredAttributes(kScripts, decls);
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST(AttributeNames, EveryActorValueTheScriptsReadIsSetBySomeScript) {
  const std::vector<std::string> faults = unsetActorValues(kScripts);
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

// A fixture tree with one misspelling of each kind, and the right forms beside them.
TEST(AttributeNames, APlantedMisspellingFailsTheChecks) {
  const fs::path root = fs::temp_directory_path() / ("fd-script-names-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "area");
  std::ofstream(root / "area" / "Planted.cpp") << R"(void f() {
  ga::setNumber("Scrap Bank", 1);
  if (ga::isTrue( "Scrap Bnak")) return;
  ga::get("Jump Point List " + std::to_string(1));
  ga::get("Jump Piont List " + std::to_string(1));
  actor->setActorValue("damage", 2);
  a->getActorValue("damage");
  a->getActorValue("damgae");
}
)";
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<game><attributes>
    <number name="Scrap Bank" value="0"/><list name="Jump Point List 0"/></attributes></game>)"));
  std::vector<pugi::xml_node> elements;
  for (pugi::xml_node e : doc.child("game").child("attributes").children()) elements.push_back(e);
  const auto decls = orlinth::GameAttributeDeclarations::read(elements);

  EXPECT_EQ(undeclaredAttributes(root, decls),
            (std::vector<std::string>{
                "area/Planted.cpp:3: game attribute \"Scrap Bnak\" is declared nowhere",
                "area/Planted.cpp:5: no game attribute begins with \"Jump Piont List \"",
            }));
  EXPECT_EQ(unsetActorValues(root),
            std::vector<std::string>{"area/Planted.cpp:8: actor value \"damgae\" is read but no script sets it"});
  fs::remove_all(root);
}

}  // namespace
