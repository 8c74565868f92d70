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
#include <future>
#include <iterator>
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
std::string cached(const std::string& key) { return support::cmakeCached(FD_BUILD_DIR, key); }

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
// of another kind, a constant name that nothing declares, a handle or pattern made by hand that the declarations
// do not hold, and a write into the engine's map of game attributes do not.
TEST(AttributeNames, AMisspeltUndeclaredOrWronglyKindedNameDoesNotBuild) {
  const std::string compiler = cached("CMAKE_CXX_COMPILER");
  ASSERT_FALSE(compiler.empty());
  const fs::path dir = fs::temp_directory_path() / ("fd-attribute-uses-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct Case {
    const char* name;
    const char* body;
    bool engine = false;      // the body uses the engine (orlinth/Engine.h)
    const char* why = "";     // what the compiler says of it
  };
  // The compiler's output on a body of `use` (empty when it builds).
  const auto compile = [&](const Case& c) {
    const fs::path file = dir / (std::string(c.name) + ".cpp");
    std::ofstream(file) << "#include <cstddef>\n#include <iterator>\n#include <string_view>\n"
                        << (c.engine ? "#include \"orlinth/Engine.h\"\n" : "")
                        << "#include \"scripts/GameAttributes.h\"\nnamespace scripts {\n"
                           "// The place of \"Scrap Bank\" among the declarations.\n"
                           "constexpr std::size_t bank = [] {\n"
                           "  std::size_t i = 0;\n"
                           "  while (ga::declarations[i].name != \"Scrap Bank\") ++i;\n"
                           "  return i;\n"
                           "}();\n"
                           "void use([[maybe_unused]] std::string_view name) {\n"
                        << c.body << "\n}\n}  // namespace scripts\n";
    const support::CommandResult r = support::runCommand(
        compiler + " -std=c++20 -fsyntax-only -I" + (fs::path(FD_SOURCE_DIR) / "src").string() + " -I" +
        (fs::path(FD_BUILD_DIR) / "generated").string() + " " + file.string());
    return r.status == 0 ? std::string() : r.output.empty() ? std::string("(failed)") : r.output;
  };
  const Case right[] = {
      {"right", R"(
    ga::add(ga::ScrapBank, 10);
    ga::set(ga::Rank, 2);
    ga::set(ga::TUTORIAL, true);
    (void)ga::isTrue(ga::TUTORIAL);
    ga::set(ga::WeapomType, "null");
    ga::set(ga::ShipType, "dagger");
    (void)ga::isTrue(ga::UnlockedKnight);
    (void)ga::textIs(ga::GameMODE, "bets");
    ga::copy(ga::ShipHull, ga::ShipHullMAX);
    (void)ga::get(ga::indexed(ga::JumpPointList, "1"));
    constexpr ga::Flag trap = ga::declaredAs<ga::Flag>("ach_trap");
    (void)ga::asText(ga::ScrapBank);
    constexpr ga::Number bankByHand{bank, "Scrap Bank"};
    static_assert(bankByHand == ga::ScrapBank);
    constexpr ga::Pattern<ga::List> routes{"Jump Point List ", ""};
    (void)ga::indexed(routes, name);
    (void)trap;)"},
      {"right-engine", "(void)orlinth::Engine::engine->gameAttributes()->size(); (void)ga::all();", true},
  };
  const char* notConstant = "constant expression";
  const Case wrong[] = {
      {"misspelt", "ga::add(ga::ScrapBnak, 10);"},
      {"as-text", "ga::add(\"Scrap Bank\", 10);"},
      {"flag-as-number", "(void)ga::number(ga::TUTORIAL);"},
      {"number-as-flag", "(void)ga::isTrue(ga::ScrapBank);"},
      {"text-into-flag", "ga::set(ga::TUTORIAL, \"true\");"},
      {"number-into-text", "ga::set(ga::ShipType, 3);"},
      {"copy-across-kinds", "ga::copy(ga::ShipType, ga::ScrapBank);"},
      {"undeclared-constant", "constexpr ga::Flag f = ga::declaredAs<ga::Flag>(\"ach_trpa\"); (void)f;", false,
       notConstant},
      {"constant-of-another-kind", "constexpr ga::Flag f = ga::declaredAs<ga::Flag>(\"Scrap Bank\"); (void)f;", false,
       notConstant},
      // Handles and patterns made by hand: each is checked against the declarations, at its place among them.
      {"by-hand-with-the-tag", "(void)ga::Number(ga::declared, \"Scrap Bnak\");"},
      {"by-hand-misspelt", "(void)ga::Number(bank, \"Scrap Bnak\");", false, notConstant},
      {"by-hand-elsewhere", "(void)ga::Number(bank + 1, \"Scrap Bank\");", false, notConstant},
      {"by-hand-past-the-end", "(void)ga::Number(std::size(ga::declarations), \"Scrap Bank\");"},
      {"by-hand-of-another-kind", "(void)ga::Flag(bank, \"Scrap Bank\");", false, notConstant},
      {"by-hand-at-run-time", "(void)ga::Number(bank, name);", false, notConstant},
      {"by-hand-as-built", "(void)ga::Number(ga::Number::Built{}, \"Scrap Bnak\");", false, "private"},
      {"pattern-by-hand", "constexpr ga::Pattern<ga::List> p{\"Jump Piont List \", \"\"}; (void)p;", false,
       notConstant},
      {"pattern-of-another-kind", "constexpr ga::Pattern<ga::Number> p{\"Jump Point List \", \"\"}; (void)p;", false,
       notConstant},
      // The engine's map: read only, outside the engine.
      {"write-into-the-engines-map",
       "orlinth::Engine::engine->gameAttributes()->set(rt::Value(\"Scrap Bnak\"), rt::Value(1));", true},
      {"the-engines-own-map",
       "orlinth::Engine::engine->gameAttributes_->set(rt::Value(\"Scrap Bnak\"), rt::Value(1));", true, "private"},
      {"all-of-them-written", "ga::all()->set(rt::Value(\"Scrap Bnak\"), rt::Value(1));"},
  };
  // A few compilers at a time: each case is a program of its own.
  std::vector<Case> cases(std::begin(right), std::end(right));
  cases.insert(cases.end(), std::begin(wrong), std::end(wrong));
  std::vector<std::string> outputs(cases.size());
  constexpr std::size_t kAtOnce = 4;
  for (std::size_t from = 0; from < cases.size(); from += kAtOnce) {
    std::vector<std::future<std::string>> running;
    for (std::size_t i = from; i < std::min(cases.size(), from + kAtOnce); ++i)
      running.push_back(std::async(std::launch::async, compile, cases[i]));
    for (std::size_t i = 0; i < running.size(); ++i) outputs[from + i] = running[i].get();
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    if (i < std::size(right)) {
      EXPECT_EQ(outputs[i], "") << c.name << " does not build";
      continue;
    }
    EXPECT_NE(outputs[i], "") << c.name << " builds: " << c.body;
    EXPECT_NE(outputs[i].find(c.why), std::string::npos) << c.name << ": " << outputs[i];
  }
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
  orlinth::Script::setGameAttribute
      ("Scrap Bnak", 1);
  for (const auto& [k, v] : Script::engine()->gameAttributes()->entries()) (void)v;
  actor->setActorValue("damage", 2);
  a->getActorValue("damage");
  a->getActorValue("damgae");
}
)";
  std::ofstream(root / "area" / "GameAttributes.cpp") << "Script::setGameAttribute(name, v);\n";
  const std::string faults = unhandledAttributes(root);
  for (const char* fault : {
           "area/Planted.cpp:3: Script::getGameAttribute(\"Scrap Bank\");: names a game attribute as text",
           "area/Planted.cpp:4: orlinth::Script::setGameAttribute(name, 1);: names a game attribute as text",
           "area/Planted.cpp:5: orlinth::Script::setGameAttribute: names a game attribute as text",
           "area/Planted.cpp:7: for (const auto& [k, v] : Script::engine()->gameAttributes()->entries()) (void)v;: "
           "reaches the engine's map of game attributes",
       })
    EXPECT_NE(faults.find(fault), std::string::npos) << fault << "\nin:\n" << faults;
  EXPECT_EQ(faults.find("GameAttributes.cpp"), std::string::npos) << "the handles' own file may";
  EXPECT_EQ(unsetActorValues(root),
            std::vector<std::string>{"area/Planted.cpp:10: actor value \"damgae\" is read but no script sets it"});
  fs::remove_all(root);
}

}  // namespace
