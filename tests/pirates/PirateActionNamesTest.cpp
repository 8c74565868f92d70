// The pirates' action names: every name that the game data gives the "Pirates Ships" programme ("Actions") or its
// death ("Before Die") is one the behaviour runs, and a name that runs nothing in play is traced, once.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "../support/PirateBoard.h"
#include "runtime/Trace.h"
#include "../support/TestPaths.h"

using orlinth::ActorPtr;

namespace {

namespace fs = std::filesystem;

// "<file>: <actor> (<id>): action "<name>"" for each "Actions" entry of a "Pirates Ships" snippet that the
// programme has no action for, and "... last act "<name>"" for each "Before Die" that names no last act.
std::vector<std::string> unansweredActions(const std::string& file, const pugi::xml_document& doc) {
  using Pirate = scripts::Design_43_43_PiratesShips;
  std::vector<std::string> out;
  // BEHAVIOR_ID is the number after "snippet id=" in the data: in the sample below the snippets
  // with id 43 match and the one with id 10035 is passed over.
  const std::string path = "//snippet[@id='" + std::to_string(Pirate::BEHAVIOR_ID) + "']";
  for (const pugi::xpath_node& n : doc.select_nodes(path.c_str())) {
    // A snippet sits in <snippets>, which sits in its <actor>, so two parents up is the actor
    // whose name and id open each message, as in "pirates.xml: PirateDrone (12): ".
    const pugi::xml_node snippet = n.node(), owner = snippet.parent().parent();
    const std::string where = file + ": " + owner.attribute("name").value() + " (" + owner.attribute("id").value() + "): ";
    for (pugi::xml_node attr : snippet.children("attr")) {
      const std::string name = attr.attribute("name").value();
      // The names are taken with or without the leading underscore. The actions are the "value" of
      // the child entries, while a last act is the "val" of the attr itself; the entries' keys and
      // the list's stated length are not read.
      if (name == "Actions" || name == "_Actions") {
        for (pugi::xml_node entry : attr.children())
          if (!Pirate::isAction(entry.attribute("value").value()))
            out.push_back(where + "action \"" + entry.attribute("value").value() + "\"");
      } else if ((name == "Before Die" || name == "_BeforeDie") && !Pirate::isLastAct(attr.attribute("val").value())) {
        out.push_back(where + "last act \"" + attr.attribute("val").value() + "\"");
      }
    }
  }
  return out;
}

// One fault to a line, so that a failed expectation prints the whole list.
std::string lines(const std::vector<std::string>& all) {
  std::string out;
  for (const auto& l : all) out += l + "\n";
  return out;
}

}  // namespace

TEST(PirateActionNames, EveryActionTheDataNamesIsOneTheShipsRun) {
  using Pirate = scripts::Design_43_43_PiratesShips;
  // Faults are gathered over all files and judged at the end, so one run shows them together
  // instead of stopping at the first.
  std::vector<std::string> faults;
  int snippets = 0;
  const fs::path data = fs::path(FD_SOURCE_DIR) / "data";
  for (const auto& e : fs::recursive_directory_iterator(data)) {
    if (e.path().extension() != ".xml") continue;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(e.path().c_str())) << e.path();
    // This path takes the name "Actions" alone, while unansweredActions also takes "_Actions"; the
    // count is only a floor for the check below.
    const std::string programmes =
        "//snippet[@id='" + std::to_string(Pirate::BEHAVIOR_ID) + "']/attr[@name='Actions']";
    snippets += static_cast<int>(doc.select_nodes(programmes.c_str()).size());
    for (std::string& f : unansweredActions(fs::relative(e.path(), data).string(), doc)) faults.push_back(std::move(f));
  }
  // An empty fault list would also come from a walk that matched nothing. Requiring at least 31
  // programme lists rules that out.
  EXPECT_GT(snippets, 30) << "the walk finds the pirates' programmes";
  EXPECT_TRUE(faults.empty()) << lines(faults);
}

TEST(PirateActionNames, FindsAMisspeltActionAndLastActInTheData) {
  pugi::xml_document doc;
  // The drone has two known actions and two unknown ones, and a good last act. "UPDATE" counts as
  // unknown although the ship has an event of that name. The mine's "wait" is good and its last
  // act is not. The lancer has no actions, and its "shoot_ds" is an action that ships can run but
  // not a last act: the two sets of names are separate.
  ASSERT_TRUE(doc.load_string(R"(<resources>
    <actor id="12" name="PirateDrone"><snippets><snippet id="43">
      <attr name="Actions" val="" list="2"><text key="action_1" value="random_moveF"/><text key="action_2" value="shoot_bb"/>
        <text key="action_3" value="spawnRand"/><text key="action_4" value="UPDATE"/></attr>
      <attr name="Before Die" val="ExplodeDamage"/></snippet></snippets></actor>
    <actor id="18" name="SpaceMine"><snippets><snippet id="10035"/><snippet id="43">
      <attr name="Actions" val="" list="2"><text key="action_1" value="wait"/></attr>
      <attr name="Before Die" val="spawnQ"/></snippet></snippets></actor>
    <actor id="20" name="Lancer"><snippets><snippet id="43"><attr name="Before Die" val="shoot_ds"/></snippet>
      </snippets></actor>
  </resources>)"));
  // The faults come in document order, so the order of this list matters too.
  EXPECT_EQ(unansweredActions("pirates.xml", doc),
            (std::vector<std::string>{"pirates.xml: PirateDrone (12): action \"shoot_bb\"",
                                      "pirates.xml: PirateDrone (12): action \"UPDATE\"",
                                      "pirates.xml: SpaceMine (18): last act \"spawnQ\"",
                                      "pirates.xml: Lancer (20): last act \"shoot_ds\""}));
}

TEST_F(PirateBoard, AnActionOrLastActThatRunsNothingIsTracedOnce) {
  ActorPtr a = place(k32, 96, 64);
  Pirate& p = pirate(a);
  p._Actions = actions({"moveFF", "wait"});
  p._StepTurns = 2, p._CountTurnSteps = 0;
  // The capture stands before the list is run, because the counts below are taken from it.
  rt::TraceCapture traces;
  // Four runs over a list of two names give the misspelt one the chance to come up again, and its
  // warning must still be counted once.
  for (int i = 0; i < 4; ++i) p._customEvent_ActionList();
  steps(8);
  EXPECT_EQ(a->getX(), 96) << "the misspelt move runs nothing";
  EXPECT_EQ(a->getY(), 64);
  // Whole messages are compared, so a change in the warning's wording fails here as well.
  const auto named = [&traces](const std::string& m) {
    const auto all = traces.messages();
    return std::count(all.begin(), all.end(), m);
  };
  EXPECT_EQ(named("Warning: no action is named - moveFF"), 1);
  EXPECT_EQ(named("Warning: no action is named - wait"), 0);
  // A "Before Die" that names no last act: traced, and the ship still explodes.
  p._BeforeDie = "spawnCC";
  // No steps follow: the ship must be dead as soon as the call returns.
  p._customEvent_BeforeDie();
  EXPECT_FALSE(a->isAlive());
  EXPECT_EQ(named("Warning: no last act is named - spawnCC"), 1);
}
