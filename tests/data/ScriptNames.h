#pragma once
// ScriptNames: the check that every resource a script names is in the game data — actor types (and their
// sprites), animations per sprite, sounds by id and by name, fonts, groups and scenes — read from the script
// sources through the same ids the code uses (the generated resource header and the constants made from it), and
// from the data folder the builder reads. Each fault names the script file and the missing thing.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace namecheck {

// What the data declares, read from a data folder (resources.xml, game.xml, scenes.xml with their parts and the
// scene files).
struct DataIndex {
  std::map<int, int> spriteOfActor;                   // actor type -> its sprite
  std::map<int, std::set<std::string>> animations;    // sprite -> animation names
  std::map<int, std::set<int>> actorsOfSheet;         // event sheet id -> actor types
  std::map<int, std::set<int>> actorsOfBehaviour;     // behaviour id -> actor types carrying it (type or placement)
  std::set<int> sceneBehaviours;                      // behaviour ids that some scene carries
  std::set<int> sounds, fonts, groups, scenes;
  std::set<std::string> soundNames, sceneNames;

  // Throws std::runtime_error naming the file for a source that cannot be read.
  static DataIndex read(const std::filesystem::path& dataDir);
};

// What the code declares: the resource ids by name and which class a file holds.
struct CodeIndex {
  // "res::actor::FtlJumpEffect" -> 426 and so on, from the generated header's text.
  std::map<std::string, int> resources;
  // The registered script classes ("Design_67_67_SceneStuff", "ActorEvents_426") with their behaviour id (-1 for
  // an event sheet).
  std::map<std::string, int> classes;
  // The display name of every behaviour ("Scene Stuff") with its id.
  std::map<std::string, int> behaviours;
  // The display name of every registered class that declares one ("Design_67_67_SceneStuff" -> "Scene Stuff").
  std::map<std::string, std::string> displayNames;
  // By behaviour display name, the names getValue and setValue find there: its registered fields and its
  // attributes' display names.
  std::map<std::string, std::set<std::string>> fields;

  void readResourceHeader(const std::string& headerText);
};

struct Source {
  std::string file;  // as reported, relative to the scripts folder
  std::string text;
};

// The ids that a fault may name and that are known to be missing for a reason (id -> reason).
using Allowed = std::map<int, std::string>;

// Every fault of the sources against the data, one line each: "<file>: <kind> <what>". Actor types in
// allowedActors are not reported. A behaviour that a script addresses by name must be carried by something of
// the data: by a scene when the script addresses it on the scene, by an actor type or placed actor otherwise.
std::vector<std::string> faults(const std::vector<Source>& sources, const DataIndex& data, const CodeIndex& code,
                                const Allowed& allowedActors = {});

// Every field that a script names by text in getValue, setValue, getValueForScene or setValueForScene and that
// the behaviour it names does not register, one line each: "<file>: field "<name>" of behaviour "<behaviour>"".
// The behaviour is a written-out name, a NAME handle (`X::NAME`, through a `using` alias too) or a constant of
// the file; a field given with a behaviour the check cannot name is a fault of its own (give it a field handle).
// A behaviour that no class declares is left to the name walk.
std::vector<std::string> fieldFaults(const std::vector<Source>& sources, const CodeIndex& code);

// Every actor value that a script reads by a name given further up, through a reader (a function or lambda that
// hands one of its parameters to getActorValue or hasActorValue, or to another reader), or as one of the two
// names of a condition (`getActorValue(c ? "A" : "B")`), and that no script sets by that name with
// setActorValue: "<file>: actor value "<name>" read through <reader> is set by no script". The reads of a
// written-out name are AttributeNames' check.
std::vector<std::string> actorValueFaults(const std::vector<Source>& sources);

// The hand-typed ids of an id header: each constant set to a number rather than to a resource id, unless its
// name is in `notIds` (counts and amounts kept beside the ids).
std::vector<std::string> handTypedIds(const Source& header, const std::set<std::string>& notIds);

}  // namespace namecheck
