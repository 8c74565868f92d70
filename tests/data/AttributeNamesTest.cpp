// The names the scripts use, checked against what declares them. A game attribute is named by its handle, made from
// the declarations of the game data: a misspelt or undeclared name, or one used as another kind, does not build (the
// compiler is run on such uses), the build's check finds a script that reaches them another way, and a name built at
// run time is checked against the declarations as it is built. Every actor value a script reads by a literal name is
// one that some script sets. A planted fault of each kind fails its check.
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

#include "runtime/Trace.h"
#include "scripts/GameAttributes.h"
#include "../support/CommandRun.h"
#include "../support/TestPaths.h"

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

// A value of the build's CMake cache ("CMAKE_CXX_COMPILER" and the like).
std::string cached(const std::string& key) {
  const std::string cache = slurp(fs::path(FD_BUILD_DIR) / "CMakeCache.txt");
  const size_t at = cache.find("\n" + key + ":");
  if (at == std::string::npos) return {};
  const size_t from = cache.find('=', at) + 1;
  return cache.substr(from, cache.find('\n', from) - from);
}

// The build's check of the scripts under `root` (cmake/CheckAttributeUses.cmake): its output when it fails, empty
// when it passes.
std::string unhandledAttributes(const fs::path& root) {
  const support::CommandResult r =
      support::runCommand(cached("CMAKE_COMMAND") + " -DSCRIPTS=" + root.string() + " -P " +
                          (fs::path(FD_SOURCE_DIR) / "cmake" / "CheckAttributeUses.cmake").string());
  return r.status == 0 ? std::string() : r.output;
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

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

const fs::path kScripts = fs::path(FD_SOURCE_DIR) / "src" / "scripts";

TEST(AttributeNames, TheScriptsReachGameAttributesOnlyByTheirHandles) {
  EXPECT_EQ(unhandledAttributes(kScripts), "");
}

// The compiler on uses of the handles: the right ones build, a misspelt or undeclared name, a name as text, a use
// of another kind and a constant name that nothing declares do not.
TEST(AttributeNames, AMisspeltUndeclaredOrWronglyKindedNameDoesNotBuild) {
  const std::string compiler = cached("CMAKE_CXX_COMPILER");
  ASSERT_FALSE(compiler.empty());
  const fs::path dir = fs::temp_directory_path() / ("fd-attribute-uses-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const auto builds = [&](const std::string& name, const std::string& body) {
    const fs::path file = dir / (name + ".cpp");
    std::ofstream(file) << "#include \"scripts/GameAttributes.h\"\nnamespace scripts {\nvoid use() {\n" << body
                        << "\n}\n}  // namespace scripts\n";
    const support::CommandResult r = support::runCommand(
        compiler + " -std=c++20 -fsyntax-only -I" + (fs::path(FD_SOURCE_DIR) / "src").string() + " -I" +
        (fs::path(FD_BUILD_DIR) / "generated").string() + " " + file.string());
    return r.status == 0;
  };
  EXPECT_TRUE(builds("right", R"(
    ga::add(ga::ScrapBank, 10);
    ga::set(ga::Rank, 2);
    ga::set(ga::TUTORIAL, true);
    ga::set(ga::ShipType, "dagger");
    (void)ga::isTrue(ga::UnlockedKnight);
    (void)ga::textIs(ga::GameMODE, "bets");
    ga::copy(ga::ShipHull, ga::ShipHullMAX);
    (void)ga::get(ga::indexed(ga::JumpPointList, "1"));
    constexpr ga::Flag trap = ga::declaredAs<ga::Flag>("ach_trap");
    (void)ga::asText(ga::ScrapBank);
    (void)trap;)"));
  struct Case {
    const char* name;
    const char* body;
  };
  const Case wrong[] = {
      {"misspelt", "ga::add(ga::ScrapBnak, 10);"},
      {"as-text", "ga::add(\"Scrap Bank\", 10);"},
      {"flag-as-number", "(void)ga::number(ga::TUTORIAL);"},
      {"number-as-flag", "(void)ga::isTrue(ga::ScrapBank);"},
      {"text-into-flag", "ga::set(ga::TUTORIAL, \"true\");"},
      {"number-into-text", "ga::set(ga::ShipType, 3);"},
      {"copy-across-kinds", "ga::copy(ga::ShipType, ga::ScrapBank);"},
      {"undeclared-constant", "constexpr ga::Flag f = ga::declaredAs<ga::Flag>(\"ach_trpa\"); (void)f;"},
      {"constant-of-another-kind", "constexpr ga::Flag f = ga::declaredAs<ga::Flag>(\"Scrap Bank\"); (void)f;"},
  };
  for (const Case& c : wrong) EXPECT_FALSE(builds(c.name, c.body)) << c.name << " builds: " << c.body;
  fs::remove_all(dir);
}

// A name built at run time, or given by the game data, is checked as it is made: a declared one of its kind comes
// back as the declaration's own name, any other is reported once and still names what it names.
TEST(AttributeNames, ANameBuiltAtRunTimeIsCheckedAgainstTheDeclarations) {
  std::vector<std::string> traced;
  const rt::TraceSink old = rt::setTraceSink([&](const rt::TraceRecord& r) { traced.push_back(r.message); });
  const scripts::ga::List route = scripts::ga::indexed(scripts::ga::JumpPointList, "1");
  EXPECT_EQ(route.name(), "Jump Point List 1");
  EXPECT_EQ(route, scripts::ga::JumpPointList1);
  EXPECT_EQ(scripts::ga::named<scripts::ga::Number>("Scrap Bank"), scripts::ga::ScrapBank);
  EXPECT_TRUE(traced.empty());
  EXPECT_EQ(scripts::ga::indexed(scripts::ga::JumpPointList, "7").name(), "Jump Point List 7");
  EXPECT_EQ(scripts::ga::indexed(scripts::ga::JumpPointList, "7").name(), "Jump Point List 7");
  EXPECT_EQ(scripts::ga::named<scripts::ga::Number>("ship_type").name(), "ship_type");
  rt::setTraceSink(old);
  EXPECT_EQ(traced, (std::vector<std::string>{"game attribute \"Jump Point List 7\" is declared nowhere",
                                              "game attribute \"ship_type\" is declared a text, used as a number"}));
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
  ga::setNumber(ga::ScrapBank, 1);
  Script::getGameAttribute("Scrap Bank");
  orlinth::Script::setGameAttribute(name, 1);
  constexpr ga::Number n{declared, "Scrap Bnak"};
  actor->setActorValue("damage", 2);
  a->getActorValue("damage");
  a->getActorValue("damgae");
}
)";
  std::ofstream(root / "area" / "GameAttributes.cpp") << "Script::setGameAttribute(name, v);\n";
  const std::string faults = unhandledAttributes(root);
  for (const char* fault : {
           "area/Planted.cpp: Script::getGameAttribute(\"Scrap Bank\");: names a game attribute as text",
           "area/Planted.cpp: orlinth::Script::setGameAttribute(name, 1);: names a game attribute as text",
           "area/Planted.cpp: constexpr ga::Number n{declared, \"Scrap Bnak\"};: a handle made by hand",
       })
    EXPECT_NE(faults.find(fault), std::string::npos) << fault << "\nin:\n" << faults;
  EXPECT_EQ(faults.find("GameAttributes.cpp"), std::string::npos) << "the handles' own file may";
  EXPECT_EQ(unsetActorValues(root),
            std::vector<std::string>{"area/Planted.cpp:8: actor value \"damgae\" is read but no script sets it"});
  fs::remove_all(root);
}

}  // namespace
