// Behaviour values that name a game attribute: a script that reads one of its behaviour values as an attribute's
// name (ga::named<ga::Number>(_AtributoGlobal)) makes it one, and every value of it that the data gives (or the
// behaviour's default, where a carrier gives none) must be a name that the game data declares, of that kind. The
// scripts are read for such values; the scenes, placed actors and actor types for what they hold.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "scripts/GameAttributes.h"
#include "../support/TestPaths.h"

namespace fs = std::filesystem;
namespace ga = scripts::ga;

namespace {

const fs::path kData = fs::path(FD_SOURCE_DIR) / "data";
const fs::path kScripts = fs::path(FD_SOURCE_DIR) / "src" / "scripts";

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A behaviour value that a script reads as the name of a game attribute of `kind`.
struct NamingValue {
  int behaviour = 0;
  std::string behaviourName, value;  // the behaviour's and the value's names as the data writes them
  std::string fallback;              // the behaviour's default of the value
  ga::Kind kind{};
  friend bool operator==(const NamingValue&, const NamingValue&) = default;
};

struct Scan {
  std::vector<NamingValue> values;
  std::vector<std::string> faults;  // uses the scan cannot follow to a behaviour value
};

// The behaviour values that the scripts under `scripts` give to ga::named, with what behaviors.xml says of them.
Scan namingValues(const fs::path& scripts, const fs::path& behaviorsXml) {
  static const std::map<std::string, ga::Kind> kinds = {{"Number", ga::Kind::Number}, {"Text", ga::Kind::Text},
                                                        {"Flag", ga::Kind::Flag},     {"List", ga::Kind::List},
                                                        {"Map", ga::Kind::Map}};
  pugi::xml_document behaviours;
  EXPECT_TRUE(behaviours.load_file(behaviorsXml.c_str())) << behaviorsXml;
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(scripts))
    if (e.is_regular_file() && e.path().extension() == ".cpp") files.push_back(e.path());
  std::sort(files.begin(), files.end());

  Scan scan;
  const std::regex named(R"(ga::named<\s*ga::(\w+)\s*>\(\s*([^)]*?)\s*\))");
  for (const fs::path& f : files) {
    const std::string text = slurp(f);
    const std::string file = fs::relative(f, scripts).string();
    for (std::sregex_iterator m(text.begin(), text.end(), named), end; m != end; ++m) {
      const std::string kind = (*m)[1], field = (*m)[2];
      const std::string where = file + ": ga::named<ga::" + kind + ">(" + field + ")";
      std::smatch attr;
      const std::regex registered("\\.attr\\(\\s*\"([^\"]+)\"\\s*,\\s*&\\w+::" + field + "\\b");
      if (!std::regex_match(field, std::regex(R"(_\w+)")) || !std::regex_search(text, attr, registered)) {
        scan.faults.push_back(where + ": not a behaviour value that this file registers");
        continue;
      }
      const std::string cls = "scripts." + f.stem().string();
      const pugi::xml_node b = behaviours.child("behaviors").find_child_by_attribute("behavior", "class", cls.c_str());
      const pugi::xml_node v = b.find_child_by_attribute("fullname", attr[1].str().c_str());
      if (!b || !v || !kinds.count(kind)) {
        scan.faults.push_back(where + ": behaviors.xml has no behaviour value \"" + attr[1].str() + "\" of " + cls);
        continue;
      }
      scan.values.push_back({b.attribute("id").as_int(), b.attribute("name").as_string(), attr[1].str(),
                             v.attribute("defaultValue").as_string(), kinds.at(kind)});
    }
  }
  return scan;
}

// Every value of `values` that the data under `data` holds and that the declarations do not declare of its kind:
// "<file>, <carrier>: behaviour "<name>" value "<value>" is "<text>", ..." (a carrier that gives no value holds the
// behaviour's default).
std::vector<std::string> undeclaredValues(const fs::path& data, const std::vector<NamingValue>& values) {
  const auto declaredKind = [](const std::string& name) -> const ga::Declaration* {
    for (const ga::Declaration& d : ga::declarations)
      if (d.name == name) return &d;
    return nullptr;
  };
  std::vector<std::string> faults;
  const auto check = [&](const pugi::xml_node& holder, const std::string& where) {
    for (pugi::xml_node s : holder.child("snippets").children("snippet"))
      for (const NamingValue& nv : values) {
        if (s.attribute("id").as_int() != nv.behaviour) continue;
        const pugi::xml_node given = s.find_child_by_attribute("value", "name", nv.value.c_str());
        const std::string text = given ? given.attribute("val").as_string() : nv.fallback;
        const ga::Declaration* d = declaredKind(text);
        if (d && d->kind == nv.kind) continue;
        faults.push_back(where + ": behaviour \"" + nv.behaviourName + "\" value \"" + nv.value + "\" is \"" + text +
                         "\"" + (given ? "" : " (its default)") + ", " +
                         (d ? "declared of another kind" : "which no game attribute declares"));
      }
  };
  std::vector<fs::path> files;
  if (fs::exists(data / "resources.xml")) files.push_back(data / "resources.xml");
  for (const auto& dir : {data / "resources", data / "scenes"})
    if (fs::is_directory(dir))
      for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".xml") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(f.c_str())) << f;
    const std::string file = fs::relative(f, data).string();
    if (pugi::xml_node scene = doc.child("scene")) {
      check(scene, file);
      for (pugi::xml_node a : scene.child("actors").children("actor"))
        check(a, file + ", actor " + a.attribute("aid").as_string());
    }
    for (pugi::xml_node a : doc.document_element().children("actor"))
      check(a, file + ", actor type " + a.attribute("id").as_string());
  }
  return faults;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

TEST(AttributeValues, TheScriptsReadTheButtonShopsAttributeFromItsValue) {
  const Scan scan = namingValues(kScripts, kData / "behaviors.xml");
  EXPECT_TRUE(scan.faults.empty()) << joined(scan.faults);
  const NamingValue shop{10091, "Button Shop", "Atributo Global", "", ga::Kind::Number};
  EXPECT_NE(std::find(scan.values.begin(), scan.values.end(), shop), scan.values.end());
}

TEST(AttributeValues, EveryAttributeNameTheDataGivesABehaviourIsDeclaredOfItsKind) {
  const Scan scan = namingValues(kScripts, kData / "behaviors.xml");
  const std::vector<std::string> faults = undeclaredValues(kData, scan.values);
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

// A data folder whose scene, placed actor and actor type carry the button shop with right and wrong names.
TEST(AttributeValues, APlantedNameThatNothingDeclaresOfItsKindFails) {
  const fs::path root = fs::temp_directory_path() / ("fd-attribute-values-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "scenes");
  const auto shop = [](const char* value) {
    return std::string(R"(<snippets><snippet id="10091" enabled="true">)") +
           (value ? std::string(R"(<value name="Atributo Global" val=")") + value + "\"/>" : "") + "</snippet></snippets>";
  };
  std::ofstream(root / "resources.xml") << "<data><actor id=\"7\">" << shop("Scrap Bank") << "</actor><actor id=\"8\">"
                                        << shop("Scrap Bnak") << "</actor></data>";
  std::ofstream(root / "scenes" / "scene-1.xml")
      << "<scene>" << shop("ship_type") << "<actors><actor aid=\"3\">" << shop(nullptr)
      << "</actor><actor aid=\"4\">" << shop("Ship_Engines") << "</actor></actors></scene>";
  const std::vector<NamingValue> values{{10091, "Button Shop", "Atributo Global", "", ga::Kind::Number}};
  EXPECT_EQ(undeclaredValues(root, values),
            (std::vector<std::string>{
                "resources.xml, actor type 8: behaviour \"Button Shop\" value \"Atributo Global\" is \"Scrap Bnak\", "
                "which no game attribute declares",
                "scenes/scene-1.xml: behaviour \"Button Shop\" value \"Atributo Global\" is \"ship_type\", declared of "
                "another kind",
                "scenes/scene-1.xml, actor 3: behaviour \"Button Shop\" value \"Atributo Global\" is \"\" (its "
                "default), which no game attribute declares",
            }));
  fs::remove_all(root);
}

// The scan of the scripts follows ga::named to the behaviour value it is given, and reports what it cannot follow.
TEST(AttributeValues, TheScanOfTheScriptsFindsTheValuesGivenToNamed) {
  const fs::path root = fs::temp_directory_path() / ("fd-attribute-value-scripts-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "store");
  std::ofstream(root / "store" / "Design_91_91_ButtonShop.cpp")
      << "ga::Number Self::line() const { return ga::named<ga::Number>(_AtributoGlobal); }\n"
         "ga::Text Self::other() const { return ga::named<ga::Text>(local); }\n"
         "  .attr(\"Atributo Global\", &Self::_AtributoGlobal, \"text\", rt::Value(\"\"))\n";
  const Scan scan = namingValues(root, kData / "behaviors.xml");
  EXPECT_EQ(scan.values, (std::vector<NamingValue>{{10091, "Button Shop", "Atributo Global", "", ga::Kind::Number}}));
  EXPECT_EQ(scan.faults, (std::vector<std::string>{"store/Design_91_91_ButtonShop.cpp: ga::named<ga::Text>(local): "
                                                   "not a behaviour value that this file registers"}));
  fs::remove_all(root);
}

}  // namespace
