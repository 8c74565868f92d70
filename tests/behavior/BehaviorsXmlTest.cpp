/*
 * Compares the committed behaviour list with the text generated from the registered classes, and
 * rewrites the file instead when an environment variable asks for it. On a mismatch it walks both
 * texts line by line to name the first difference. A second test looks for a few known entries in
 * the generated text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "orlinth/behavior/BehaviorCatalog.h"
#include "../support/TestPaths.h"

namespace {

// data/behaviors.xml is generated from the registered script classes. Run `make behaviors` (this test with
// FD_WRITE_BEHAVIORS=1) after changing a class's declaration.
TEST(BehaviorsXml, MatchesTheDeclaredScriptClasses) {
  const std::string path = std::string(FD_SOURCE_DIR) + "/data/behaviors.xml";
  const std::string expected = orlinth::BehaviorCatalog::behaviorsXml();
  EXPECT_TRUE(orlinth::BehaviorCatalog::problems().empty()) << orlinth::BehaviorCatalog::problems().front();
  // Only the exact value "1" writes the file. The test is then marked as skipped, since nothing
  // was compared.
  if (const char* w = std::getenv("FD_WRITE_BEHAVIORS"); w && std::string(w) == "1") {
    std::ofstream(path, std::ios::binary) << expected;
    GTEST_SKIP() << "wrote " << path;
  }
  // Binary mode on both sides keeps line ends as they are. A file that cannot be opened reads as
  // empty and is reported as out of date.
  std::ifstream in(path, std::ios::binary);
  std::stringstream committed;
  committed << in.rdbuf();
  if (committed.str() == expected) return;
  std::istringstream a(committed.str()), b(expected);
  std::string la, lb;
  int line = 0;
  while (true) {
    ++line;
    bool ga = static_cast<bool>(std::getline(a, la)), gb = static_cast<bool>(std::getline(b, lb));
    if (!ga && !gb) break;
    if (la != lb || ga != gb) break;
  }
  ADD_FAILURE() << path << " is out of date (line " << line << ": has \"" << la << "\", the classes give \"" << lb
                << "\"): run `make behaviors`";
}

TEST(BehaviorsXml, DescribesSheetsAndAttributes) {
  const std::string xml = orlinth::BehaviorCatalog::behaviorsXml();
  EXPECT_NE(xml.find("<behavior id=\"991\" name=\"ActorEvents_991\" class=\"scripts.ActorEvents_991\" "
                     "type=\"actor\" attachedevent=\"true\"/>"),
            std::string::npos);
  EXPECT_NE(xml.find("class=\"scripts.Design_97_97_Afterdie\" type=\"scene\" attachedevent=\"false\""),
            std::string::npos);
  EXPECT_EQ(xml.find("tests."), std::string::npos);  // only the game's own classes
}

}  // namespace
