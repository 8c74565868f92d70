#include "ScriptNames.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>

#include <pugixml.hpp>

namespace fs = std::filesystem;

namespace namecheck {

namespace {

pugi::xml_document load(const fs::path& p) {
  pugi::xml_document doc;
  const pugi::xml_parse_result r = doc.load_file(p.c_str());
  if (!r) throw std::runtime_error(p.string() + ": " + r.description());
  return doc;
}

// A file and the files of its area folder, in name order (resources.xml and resources/*.xml).
std::vector<fs::path> withParts(const fs::path& file, const fs::path& partsDir) {
  std::vector<fs::path> out{file};
  std::vector<fs::path> parts;
  if (fs::is_directory(partsDir))
    for (const auto& e : fs::directory_iterator(partsDir))
      if (e.path().extension() == ".xml") parts.push_back(e.path());
  std::sort(parts.begin(), parts.end());
  out.insert(out.end(), parts.begin(), parts.end());
  return out;
}

void readSnippets(DataIndex& d, const pugi::xml_node& actor, int type) {
  for (pugi::xml_node s : actor.child("snippets").children("snippet"))
    d.actorsOfBehaviour[s.attribute("id").as_int()].insert(type);
}

}  // namespace

DataIndex DataIndex::read(const fs::path& dir) {
  DataIndex d;
  for (const fs::path& p : withParts(dir / "resources.xml", dir / "resources")) {
    const pugi::xml_document doc = load(p);
    for (pugi::xml_node el : doc.document_element().children()) {
      const std::string tag = el.name();
      const int id = el.attribute("id").as_int();
      if (tag == "actor") {
        d.spriteOfActor[id] = el.attribute("sprite").as_int(-1);
        if (int sheet = el.attribute("eventsnippetid").as_int(-1); sheet >= 0) d.actorsOfSheet[sheet].insert(id);
        readSnippets(d, el, id);
      } else if (tag == "sprite") {
        auto& names = d.animations[id];
        for (pugi::xml_node a : el.children("animation")) names.insert(a.attribute("name").value());
      } else if (tag == "sound" || tag == "music") {
        d.sounds.insert(id);
        d.soundNames.insert(el.attribute("name").value());
      } else if (tag == "font") {
        d.fonts.insert(id);
      }
    }
  }
  for (const fs::path& p : withParts(dir / "game.xml", dir / "game")) {
    const pugi::xml_document doc = load(p);
    for (pugi::xml_node g : doc.document_element().child("groups").children("group"))
      d.groups.insert(g.attribute("id").as_int());
  }
  const pugi::xml_document scenes = load(dir / "scenes.xml");
  for (pugi::xml_node s : scenes.document_element().children("scene")) {
    const int id = s.attribute("id").as_int();
    d.scenes.insert(id);
    d.sceneNames.insert(s.attribute("name").value());
    const fs::path file = dir / "scenes" / ("scene-" + std::to_string(id) + ".xml");
    if (!fs::exists(file)) continue;
    const pugi::xml_document scene = load(file);
    for (pugi::xml_node a : scene.document_element().child("actors").children("actor"))
      readSnippets(d, a, a.attribute("id").as_int());
    for (pugi::xml_node b : scene.document_element().child("snippets").children("snippet"))
      d.sceneBehaviours.insert(b.attribute("id").as_int());
    if (int sheet = scene.document_element().attribute("eventsnippetid").as_int(-1); sheet >= 0)
      d.sceneBehaviours.insert(sheet);
  }
  return d;
}

void CodeIndex::readResourceHeader(const std::string& text) {
  static const std::regex space(R"(^namespace (\w+) \{)"), constant(R"(inline constexpr int (\w+) = (-?\d+);)");
  std::istringstream lines(text);
  std::string line, kind;
  std::smatch m;
  while (std::getline(lines, line)) {
    if (std::regex_search(line, m, space) && m[1] != "scripts") kind = m[1];
    else if (std::regex_search(line, m, constant)) resources["res::" + kind + "::" + m[1].str()] = std::stoi(m[2]);
  }
}

namespace {

enum class Kind { Actor, Sound, Font, Group, Scene };

const char* kindName(Kind k) {
  switch (k) {
    case Kind::Actor: return "actor type";
    case Kind::Sound: return "sound";
    case Kind::Font: return "font";
    case Kind::Group: return "group";
    case Kind::Scene: return "scene";
  }
  return "";
}

// The names a constant of the scripts stands for, from every `Name = res::kind::Id` and `Name = 123` in the
// sources: an id that comes from the header keeps its kind; a number typed by hand has none.
struct Constants {
  struct Value {
    int id;
    std::optional<Kind> kind;
  };
  std::multimap<std::string, Value> byName;
};

std::optional<Kind> kindOfSpace(const std::string& s) {
  if (s == "actor") return Kind::Actor;
  if (s == "sound") return Kind::Sound;
  if (s == "font") return Kind::Font;
  if (s == "group") return Kind::Group;
  if (s == "scene") return Kind::Scene;
  return std::nullopt;
}

Constants constantsOf(const std::vector<Source>& sources, const CodeIndex& code) {
  Constants c;
  static const std::regex fromHeader(R"(\b(\w+)\s*=\s*(?:scripts::)?(res::(\w+)::\w+)\s*[,;])");
  static const std::regex byHand(R"(constexpr\s+int\s+([^;]*);)"), one(R"((\w+)\s*=\s*(-?\d+)\s*$)");
  for (const Source& s : sources) {
    for (std::sregex_iterator it(s.text.begin(), s.text.end(), fromHeader), end; it != end; ++it) {
      const auto found = code.resources.find((*it)[2]);
      if (found != code.resources.end()) c.byName.insert({(*it)[1], {found->second, kindOfSpace((*it)[3])}});
    }
    for (std::sregex_iterator it(s.text.begin(), s.text.end(), byHand), end; it != end; ++it) {
      std::stringstream list((*it)[1].str());
      std::string part;
      std::smatch m;
      while (std::getline(list, part, ','))
        if (std::regex_search(part, m, one)) c.byName.insert({m[1], {std::stoi(m[2]), std::nullopt}});
    }
  }
  return c;
}

// The id an argument names: a number, a header id (res::kind::Name), or a constant (its last `::` part).
std::vector<Constants::Value> resolve(const std::string& arg, const CodeIndex& code, const Constants& c) {
  if (!arg.empty() && (std::isdigit(static_cast<unsigned char>(arg[0])) || arg[0] == '-'))
    return {{std::stoi(arg), std::nullopt}};
  std::string key = arg;
  if (key.rfind("scripts::", 0) == 0) key = key.substr(9);
  if (auto f = code.resources.find(key); f != code.resources.end()) {
    const std::string space = key.substr(5, key.find("::", 5) - 5);
    return {{f->second, kindOfSpace(space)}};
  }
  const std::string last = arg.substr(arg.rfind(':') == std::string::npos ? 0 : arg.rfind(':') + 1);
  std::vector<Constants::Value> out;
  for (auto [b, e] = c.byName.equal_range(last); b != e; ++b) out.push_back(b->second);
  return out;
}

bool declared(Kind k, int id, const DataIndex& d) {
  switch (k) {
    case Kind::Actor: return d.spriteOfActor.count(id) > 0;
    case Kind::Sound: return d.sounds.count(id) > 0;
    case Kind::Font: return d.fonts.count(id) > 0;
    case Kind::Group: return id == 0 || d.groups.count(id) > 0;  // 0: the players, the engine's own group
    case Kind::Scene: return d.scenes.count(id) > 0;
  }
  return false;
}

// The text of one call's argument list from `open` (just after its '('), to the matching ')'.
std::string argsAt(const std::string& text, size_t open) {
  int depth = 1;
  size_t at = open;
  for (bool quoted = false; at < text.size() && depth > 0; ++at) {
    const char ch = text[at];
    if (quoted) {
      if (ch == '\\') ++at;
      else if (ch == '"') quoted = false;
    } else if (ch == '"') quoted = true;
    else if (ch == '(') ++depth;
    else if (ch == ')') --depth;
  }
  return text.substr(open, at - open - 1);
}

std::string trim(std::string s) {
  const size_t b = s.find_first_not_of(" \t\n"), e = s.find_last_not_of(" \t\n");
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

std::string firstArg(const std::string& args) {
  int depth = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == '(') ++depth;
    else if (args[i] == ')') --depth;
    else if (args[i] == ',' && depth == 0) return trim(args.substr(0, i));
  }
  return trim(args);
}

// The names a text argument can take: a literal ("idle"), or a literal and a random whole number
// ("Animation " + std::to_string(Script::randomInt(0, 3))); none when it is built some other way.
std::vector<std::string> namesOf(const std::string& arg) {
  static const std::regex literal(R"re(^"([^"\\]*)"$)re");
  static const std::regex ranged(
      R"re(^"([^"\\]*)"\s*\+\s*std::to_string\(\s*(?:Script::)?randomInt\(\s*(-?\d+)\s*,\s*(-?\d+)\s*\)\s*\)$)re");
  std::smatch m;
  if (std::regex_match(arg, m, literal)) return {m[1]};
  if (std::regex_match(arg, m, ranged)) {
    std::vector<std::string> out;
    for (int n = std::stoi(m[2]); n <= std::stoi(m[3]); ++n) out.push_back(m[1].str() + std::to_string(n));
    return out;
  }
  return {};
}

struct Checker {
  const DataIndex& data;
  const CodeIndex& code;
  const Constants& constants;
  const Allowed& allowed;
  std::vector<std::string> out;
  std::set<std::string> seen;

  void fault(const Source& s, const std::string& what) {
    const std::string line = s.file + ": " + what;
    if (seen.insert(line).second) out.push_back(line);
  }

  // The actor types an argument names (a type id, or Script::getActorType of one).
  std::vector<int> actorTypesOf(const std::string& arg) {
    static const std::regex wrapped(R"(^(?:Script::)?getActorType\(\s*([^()]+?)\s*\)$)");
    std::smatch m;
    const std::string inner = std::regex_match(arg, m, wrapped) ? m[1].str() : arg;
    std::vector<int> out;
    for (const auto& v : resolve(inner, code, constants))
      if (!v.kind || *v.kind == Kind::Actor) out.push_back(v.id);
    return out;
  }

  void checkActor(const Source& s, int id) {
    if (allowed.count(id)) return;
    const auto type = data.spriteOfActor.find(id);
    if (type == data.spriteOfActor.end()) return fault(s, "actor type " + std::to_string(id));
    if (!data.animations.count(type->second))
      fault(s, "sprite " + std::to_string(type->second) + " of actor type " + std::to_string(id));
  }

  void checkAnimation(const Source& s, int type, const std::string& name) {
    if (allowed.count(type)) return;
    const auto t = data.spriteOfActor.find(type);
    if (t == data.spriteOfActor.end()) return;  // reported as a missing actor type where it is named
    const auto sprite = data.animations.find(t->second);
    if (sprite != data.animations.end() && !sprite->second.count(name))
      fault(s, "animation \"" + name + "\" of sprite " + std::to_string(t->second) + " (actor type " +
                   std::to_string(type) + ")");
  }

  // The resource calls whose first argument is an id of one kind.
  void checkCalls(const Source& s) {
    static const std::regex call(
        R"(\b(getActorType|getActorsOfType|create|createOnLayer|forLiveOfType|createRecycledActor|createRecycledActorOnLayer|getSound|play|getFont|getActorGroup|getGroup|switchScene|switchSceneWithFades)\()");
    for (std::sregex_iterator it(s.text.begin(), s.text.end(), call), end; it != end; ++it) {
      const std::string fn = (*it)[1];
      const std::string arg = firstArg(argsAt(s.text, static_cast<size_t>(it->position(0) + it->length(0))));
      if (arg.empty()) continue;
      Kind kind = Kind::Actor;
      if (fn == "getSound") kind = Kind::Sound;
      else if (fn == "getFont") kind = Kind::Font;
      else if (fn == "getActorGroup" || fn == "getGroup") kind = Kind::Group;
      else if (fn.rfind("switchScene", 0) == 0) kind = Kind::Scene;
      else if (fn == "play") kind = Kind::Sound;
      const bool plainNumber = std::isdigit(static_cast<unsigned char>(arg[0]));
      // A number is an id only where the call takes nothing else; `create(2, ...)` may be any helper.
      const bool helper = fn == "create" || fn == "createOnLayer" || fn == "forLiveOfType" || fn == "play";
      if (plainNumber && helper) continue;
      if (fn == "createRecycledActor" || fn == "createRecycledActorOnLayer" || fn == "getActorsOfType") continue;
      std::vector<Constants::Value> ids = resolve(arg, code, constants);
      // An element of a table of ids written out in the same file: `const int column[] = {189, 532};`.
      static const std::regex element(R"(^(\w+)\[\w+\]$)");
      if (std::smatch m; std::regex_match(arg, m, element)) {
        const std::regex table("\\b" + m[1].str() + R"(\[\d*\]\s*=\s*\{([-\d,\s]*)\})");
        if (std::smatch t; std::regex_search(s.text, t, table)) {
          std::stringstream list(t[1].str());
          for (std::string n; std::getline(list, n, ',');)
            if (!trim(n).empty()) ids.push_back({std::stoi(trim(n)), std::nullopt});
        }
      }
      for (const auto& v : ids) {
        if (v.kind && *v.kind != kind) continue;
        if (kind == Kind::Actor) checkActor(s, v.id);
        else if (!declared(kind, v.id, data)) fault(s, std::string(kindName(kind)) + " " + std::to_string(v.id));
      }
    }
  }

  void checkSoundAndSceneNames(const Source& s) {
    static const std::regex soundByName(R"(\bgetSoundByName\()");
    for (std::sregex_iterator it(s.text.begin(), s.text.end(), soundByName), end; it != end; ++it)
      for (const std::string& n : namesOf(firstArg(argsAt(s.text, static_cast<size_t>(it->position(0) + it->length(0))))))
        if (!data.soundNames.count(n)) fault(s, "sound \"" + n + "\"");
    static const std::regex sceneName(
        R"re((?:getCurrentSceneName\(\)\s*[=!]=\s*|\b(?:getIDForScene|inScene)\(\s*|SceneName\s*=\s*)"([^"\\]*)")re");
    for (std::sregex_iterator it(s.text.begin(), s.text.end(), sceneName), end; it != end; ++it)
      if (!data.sceneNames.count((*it)[1])) fault(s, "scene \"" + (*it)[1].str() + "\"");
  }

  // The class a file holds: the longest registered class name its file name starts with.
  std::optional<std::pair<std::string, int>> classOf(const Source& s) {
    const std::string stem = fs::path(s.file).stem().string();
    std::optional<std::pair<std::string, int>> best;
    for (const auto& [name, behaviour] : code.classes)
      if (stem.rfind(name, 0) == 0 && !(stem.size() > name.size() && std::isdigit(static_cast<unsigned char>(stem[name.size()]))) &&
          (!best || name.size() > best->first.size()))
        best = {name, behaviour};
    return best;
  }

  // The actor types that carry the file's class: its own actor for an event sheet, or every actor type and
  // placed actor that the data gives its behaviour.
  std::set<int> ownActors(const Source& s) {
    const auto c = classOf(s);
    if (!c) return {};
    static const std::regex sheet(R"(^ActorEvents_(\d+)$)");
    std::smatch m;
    if (std::regex_match(c->first, m, sheet)) {
      const auto f = data.actorsOfSheet.find(std::stoi(m[1]));
      return f == data.actorsOfSheet.end() ? std::set<int>{} : f->second;
    }
    const auto f = data.actorsOfBehaviour.find(c->second);
    return f == data.actorsOfBehaviour.end() ? std::set<int>{} : f->second;
  }

  // The actor types a variable holds at `at`: the nearest binding before it to a created or looked-up type
  // (`v = create(ids::X, ...)`, `v : getActorsOfType(getActorType(X))`, `forLiveOfType(X, [](const ActorPtr& v)`).
  std::vector<int> boundTypes(const Source& s, size_t at, const std::string& v) {
    const size_t from = at > 3000 ? at - 3000 : 0;
    const std::string before = s.text.substr(from, at - from);
    const std::regex bound("\\b" + v +
                           R"(\s*[=:]\s*[^;{]{0,160}?\b(?:getActorType|create\w*)\(\s*((?:Script::getActorType\()?[\w:]+))");
    const std::regex lived(R"(forLiveOfType\(\s*([\w:]+)\s*,\s*[^()]*\(\s*const\s+[\w:]+\s*&\s*)" + v + R"(\s*\))");
    std::string last;
    size_t lastAt = 0;
    for (const std::regex* re : {&bound, &lived})
      for (std::sregex_iterator it(before.begin(), before.end(), *re), end; it != end; ++it)
        if (last.empty() || static_cast<size_t>(it->position(0)) >= lastAt) {
          last = (*it)[1];
          lastAt = static_cast<size_t>(it->position(0));
        }
    if (last.rfind("Script::getActorType(", 0) == 0) last = last.substr(21);
    return last.empty() ? std::vector<int>{} : actorTypesOf(last);
  }

  // Sheets written as functions and bound to their actor types in a table of the same file: `{689, nebula}`.
  std::vector<int> tableTypes(const Source& s, size_t at) {
    static const std::regex def(R"(\n(?:static\s+)?void\s+(\w+)\s*\()");
    std::string fn;
    const std::string before = s.text.substr(0, at);
    for (std::sregex_iterator it(before.begin(), before.end(), def), end; it != end; ++it) fn = (*it)[1];
    if (fn.empty()) return {};
    const std::regex entry(R"(\{\s*(\d+)\s*,\s*)" + fn + R"(\b)");
    std::vector<int> out;
    for (std::sregex_iterator it(s.text.begin(), s.text.end(), entry), end; it != end; ++it)
      out.push_back(std::stoi((*it)[1]));
    return out;
  }

  void checkAnimations(const Source& s) {
    static const std::regex call(R"(([\w.]+)\s*(?:->|\.)\s*setAnimation\()");
    const std::set<int> own = ownActors(s);
    for (std::sregex_iterator it(s.text.begin(), s.text.end(), call), end; it != end; ++it) {
      const std::vector<std::string> names =
          namesOf(firstArg(argsAt(s.text, static_cast<size_t>(it->position(0) + it->length(0)))));
      if (names.empty()) continue;
      std::string receiver = (*it)[1];
      if (receiver.rfind("this.", 0) == 0) receiver = receiver.substr(5);
      const size_t at = static_cast<size_t>(it->position(0));
      std::vector<int> types;
      if (receiver == "actor")
        types.assign(own.begin(), own.end());
      else if (types = boundTypes(s, at, receiver); types.empty())
        types = tableTypes(s, at);
      for (int type : types)
        for (const std::string& n : names) checkAnimation(s, type, n);
    }
  }

  // The behaviours addressed by name: on the scene ("sayToScene", "...ForScene", "sceneHasBehavior"), a scene
  // must carry it; on an actor, some actor type or placed actor.
  void checkBehaviours(const Source& s) {
    static const char* const calls[] = {"say", "sayToScene", "getValue", "setValue", "getValueForScene",
                                        "setValueForScene", "hasBehavior", "sceneHasBehavior", "enableBehavior",
                                        "disableBehavior", "enableBehaviorForScene", "disableBehaviorForScene",
                                        "isBehaviorEnabled", "isBehaviorEnabledForScene"};
    std::vector<std::pair<size_t, std::string>> named;  // (place, call) of each call with a written-out name
    for (const std::string fn : calls) {
      const std::string head = fn + "(";
      for (size_t at = s.text.find(head); at != std::string::npos; at = s.text.find(head, at + 1)) {
        if (at > 0 && (std::isalnum(static_cast<unsigned char>(s.text[at - 1])) || s.text[at - 1] == '_')) continue;
        named.emplace_back(at, fn);
      }
    }
    std::sort(named.begin(), named.end());
    for (const auto& [at, fn] : named) {
      const std::vector<std::string> names = namesOf(firstArg(argsAt(s.text, at + fn.size() + 1)));
      if (names.size() != 1) continue;
      const auto b = code.behaviours.find(names[0]);
      if (b == code.behaviours.end() || b->second < 0) continue;  // a name nothing declares: the name walk's
      const bool onScene = fn.find("Scene") != std::string::npos;
      if (onScene ? data.sceneBehaviours.count(b->second) : data.actorsOfBehaviour.count(b->second)) continue;
      fault(s, "behaviour \"" + names[0] + "\" (" + std::to_string(b->second) + ") on " +
                   (onScene ? "a scene" : "an actor"));
    }
  }

  // The own actor type of every event sheet that does something: one with a file of its own, or one written as
  // a function in a table of sheets (`{689, nebula}`). The empty sheets, which exist so that any class name the
  // data may give resolves, name no actor type the game uses.
  void checkSheets(const std::vector<Source>& sources) {
    static const std::regex sheet(R"(^ActorEvents_(\d+)$)");
    static const std::regex entry(R"(\{\s*(\d+)\s*,\s*[A-Za-z_]\w*(?:<[^<>{}]*>)?\s*\})");
    std::map<int, const Source*> tabled;
    for (const Source& s : sources)
      for (std::sregex_iterator it(s.text.begin(), s.text.end(), entry), end; it != end; ++it)
        tabled.emplace(std::stoi((*it)[1]), &s);
    for (const auto& [name, behaviour] : code.classes) {
      std::smatch m;
      if (!std::regex_match(name, m, sheet)) continue;
      const int id = std::stoi(m[1]);
      if (allowed.count(id) || data.actorsOfSheet.count(id) || data.spriteOfActor.count(id)) continue;
      const Source* home = nullptr;
      for (const Source& s : sources)
        if (fs::path(s.file).stem() == name) home = &s;
      if (!home && tabled.count(id)) home = tabled[id];
      if (home) fault(*home, "actor type " + std::to_string(id) + " of the sheet " + name);
    }
  }
};

}  // namespace

std::vector<std::string> faults(const std::vector<Source>& sources, const DataIndex& data, const CodeIndex& code,
                                const Allowed& allowedActors) {
  const Constants constants = constantsOf(sources, code);
  Checker c{data, code, constants, allowedActors, {}, {}};
  for (const Source& s : sources) {
    c.checkCalls(s);
    c.checkSoundAndSceneNames(s);
    c.checkAnimations(s);
    c.checkBehaviours(s);
  }
  c.checkSheets(sources);
  return c.out;
}

namespace {

// The arguments of one argument list, split at its top-level commas; a parameter list also keeps template
// arguments (`Counter<S, T>`) whole.
std::vector<std::string> splitArgs(const std::string& args, bool parameters = false) {
  std::vector<std::string> out;
  int depth = 0;
  bool quoted = false;
  size_t from = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    const char ch = args[i];
    if (quoted) {
      if (ch == '\\') ++i;
      else if (ch == '"') quoted = false;
    } else if (ch == '"') quoted = true;
    else if (ch == '(' || ch == '{' || ch == '[' || (parameters && ch == '<')) ++depth;
    else if (ch == ')' || ch == '}' || ch == ']' || (parameters && ch == '>')) --depth;
    else if (ch == ',' && depth == 0) {
      out.push_back(trim(args.substr(from, i - from)));
      from = i + 1;
    }
  }
  if (!trim(args).empty()) out.push_back(trim(args.substr(from)));
  return out;
}

// Each call of `fn` written as a whole name, with its arguments; calls through `::` only when `qualified`.
template <class F>
void eachCall(const std::string& text, const std::string& fn, bool qualified, F&& f) {
  const std::string head = fn + "(";
  for (size_t at = text.find(head); at != std::string::npos; at = text.find(head, at + 1)) {
    if (at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_')) continue;
    if (!qualified && at > 0 && text[at - 1] == ':') continue;
    f(at, splitArgs(argsAt(text, at + head.size())));
  }
}

int lineAt(const std::string& text, size_t at) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

// The behaviour display name that a first argument gives: a written-out name, `X::NAME` (X a class or a `using`
// alias of one; Self the file's own), or a constant of the file set to a written-out name.
std::optional<std::string> behaviourNamed(const Source& s, const std::string& arg, const CodeIndex& code) {
  if (auto n = namesOf(arg); n.size() == 1) return n[0];
  static const std::regex handle(R"(^(?:[\w:]*::)?(\w+)::NAME$)"), constant(R"(^\w+$)");
  std::smatch m;
  if (std::regex_match(arg, m, handle)) {
    std::string cls = m[1];
    if (std::smatch a; std::regex_search(s.text, a, std::regex("\\busing\\s+" + cls + R"(\s*=\s*(?:[\w]+::)*(\w+)\s*;)")))
      cls = a[1];
    if (cls == "Self") cls = fs::path(s.file).stem().string();
    // A class split over files ("Design_67_67_SceneStuffTurn.cpp"): the longest class name the file's name starts with.
    std::string best;
    for (const auto& [name, display] : code.displayNames)
      if (cls.rfind(name, 0) == 0 && name.size() > best.size()) best = name;
    if (!best.empty()) return code.displayNames.at(best);
    return std::nullopt;
  }
  if (std::regex_match(arg, m, constant))
    if (std::smatch c; std::regex_search(s.text, c, std::regex("\\b" + arg + R"re(\s*=\s*"([^"\\]*)"\s*;)re")))
      return c[1].str();
  return std::nullopt;
}

}  // namespace

std::vector<std::string> fieldFaults(const std::vector<Source>& sources, const CodeIndex& code) {
  std::vector<std::string> out;
  for (const Source& s : sources)
    for (const char* fn : {"getValue", "setValue", "getValueForScene", "setValueForScene"})
      eachCall(s.text, fn, true, [&](size_t at, const std::vector<std::string>& args) {
        if (args.size() < 2) return;
        const std::vector<std::string> field = namesOf(args[1]);
        if (field.size() != 1) return;
        const std::string where = s.file + ":" + std::to_string(lineAt(s.text, at)) + ": ";
        const auto behaviour = behaviourNamed(s, args[0], code);
        if (!behaviour) {
          out.push_back(where + "field \"" + field[0] + "\" of a behaviour the check cannot name (" + args[0] + ")");
          return;
        }
        const auto known = code.fields.find(*behaviour);
        if (known == code.fields.end()) return;  // no class declares it: the name walk's
        if (!known->second.count(field[0]))
          out.push_back(where + "field \"" + field[0] + "\" of behaviour \"" + *behaviour + "\"");
      });
  return out;
}

namespace {

// The names an actor-value argument gives: a written-out name, or the two of a condition.
std::vector<std::string> valueNames(const std::string& arg, bool& conditional) {
  static const std::regex choice(R"re(^[^"?]+\?\s*"([^"\\]*)"\s*:\s*"([^"\\]*)"$)re");
  std::smatch m;
  conditional = std::regex_match(arg, m, choice);
  if (conditional) return {m[1], m[2]};
  return namesOf(arg);
}

// The function or lambda around `at` that declares the parameter `name`, with the parameter's place: the nearest
// `f(... name) {` or `f = [..](... name) {` before it.
std::optional<std::pair<std::string, size_t>> readerAround(const std::string& text, size_t at, const std::string& name) {
  static const std::regex def(R"((\w+)\s*(?:=\s*\[[^\]]*\]\s*)?\(([^()]*)\)\s*(?:const\s*)?(?:->\s*[\w:<>]+\s*)?\{)");
  static const std::set<std::string> keywords = {"if", "for", "while", "switch", "catch", "return"};
  std::optional<std::pair<std::string, size_t>> found;
  const std::string before = text.substr(0, at);
  for (std::sregex_iterator it(before.begin(), before.end(), def), end; it != end; ++it) {
    if (keywords.count((*it)[1])) continue;
    const std::vector<std::string> params = splitArgs((*it)[2], true);
    for (size_t i = 0; i < params.size(); ++i) {
      std::string p = params[i].substr(0, params[i].find('='));
      static const std::regex last(R"((\w+)\s*$)");
      std::smatch m;
      if (!std::regex_search(p, m, last) || m[1] != name || trim(p).size() == name.size()) continue;
      // Its body is still open at `at`.
      const size_t body = static_cast<size_t>(it->position(0) + it->length(0));
      const long open = std::count(before.begin() + static_cast<long>(body), before.end(), '{') -
                        std::count(before.begin() + static_cast<long>(body), before.end(), '}');
      if (open >= 0) found = {(*it)[1], i};
    }
  }
  return found;
}

struct Reader {
  std::string name;
  size_t param;
  std::string home;  // the file that defines it, without its extension
  bool inHeader;
};

std::string homeOf(const std::string& file) { return (fs::path(file).parent_path() / fs::path(file).stem()).string(); }

}  // namespace

std::vector<std::string> actorValueFaults(const std::vector<Source>& sources) {
  std::set<std::string> set;
  for (const Source& s : sources)
    eachCall(s.text, "setActorValue", true, [&](size_t, const std::vector<std::string>& args) {
      bool conditional = false;
      if (!args.empty())
        for (const std::string& n : valueNames(args[0], conditional)) set.insert(n);
    });

  // The readers, to the last one: each call whose argument is a parameter of the function around it makes that
  // function a reader of the same place.
  std::vector<Reader> readers;
  const auto known = [&readers](const Reader& r) {
    return std::any_of(readers.begin(), readers.end(),
                       [&](const Reader& o) { return o.name == r.name && o.param == r.param && o.home == r.home; });
  };
  const auto reaches = [](const Reader& r, const Source& s) { return r.inHeader || homeOf(s.file) == r.home; };
  const auto addReadersAt = [&](const Source& s, size_t at, const std::string& arg) {
    static const std::regex word(R"(^\w+$)");
    if (!std::regex_match(arg, word)) return;
    if (auto r = readerAround(s.text, at, arg)) {
      Reader reader{r->first, r->second, homeOf(s.file), fs::path(s.file).extension() == ".h"};
      if (!known(reader)) readers.push_back(reader);
    }
  };
  for (const Source& s : sources)
    for (const char* fn : {"getActorValue", "hasActorValue"})
      eachCall(s.text, fn, true, [&](size_t at, const std::vector<std::string>& args) {
        if (!args.empty()) addReadersAt(s, at, args[0]);
      });
  for (size_t i = 0; i < readers.size(); ++i)
    for (const Source& s : sources) {
      if (!reaches(readers[i], s)) continue;
      const Reader r = readers[i];
      eachCall(s.text, r.name, false, [&](size_t at, const std::vector<std::string>& args) {
        if (args.size() > r.param) addReadersAt(s, at, args[r.param]);
      });
    }

  std::vector<std::string> out;
  const auto check = [&](const Source& s, size_t at, const std::string& arg, const std::string& how) {
    bool conditional = false;
    const std::vector<std::string> names = valueNames(arg, conditional);
    if (how.empty() && !conditional) return;  // a written-out name: AttributeNames' check
    for (const std::string& n : names)
      if (!set.count(n))
        out.push_back(s.file + ":" + std::to_string(lineAt(s.text, at)) + ": actor value \"" + n + "\" read " +
                      (how.empty() ? "in a condition" : "through " + how) + " is set by no script");
  };
  for (const Source& s : sources) {
    for (const char* fn : {"getActorValue", "hasActorValue"})
      eachCall(s.text, fn, true, [&](size_t at, const std::vector<std::string>& args) {
        if (!args.empty()) check(s, at, args[0], "");
      });
    for (const Reader& r : readers)
      if (reaches(r, s))
        eachCall(s.text, r.name, false, [&](size_t at, const std::vector<std::string>& args) {
          if (args.size() > r.param) check(s, at, args[r.param], r.name);
        });
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::vector<std::string> handTypedIds(const Source& header, const std::set<std::string>& notIds) {
  std::vector<std::string> out;
  static const std::regex decl(R"(constexpr\s+[\w:]+\s+([^;]*);)"), one(R"((\w+)\s*=\s*-?[\d.]+\s*$)");
  for (std::sregex_iterator it(header.text.begin(), header.text.end(), decl), end; it != end; ++it) {
    std::stringstream list((*it)[1].str());
    std::string part;
    std::smatch m;
    while (std::getline(list, part, ','))
      if (std::regex_search(part, m, one) && !notIds.count(m[1])) out.push_back(header.file + ": " + m[1].str());
  }
  return out;
}

}  // namespace namecheck
