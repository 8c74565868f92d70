/*
 * Builds an ActorType from its XML element: the physics body, the plain settings and the
 * behaviours with their attribute values. The data flows from read through readBehaviors and
 * readBehavior to readList and readMap, which share readValue for single entries. Value keys are
 * checked against the definitions in Data, so the behaviours must be loaded before the actor types
 * for names to be turned into attribute ids. A key the behaviour does not declare ends the read
 * with a DataError.
 */
#include "orlinth/io/ActorTypeReader.h"

#include <algorithm>
#include <cctype>

#include "orlinth/Data.h"
#include "orlinth/behavior/Behavior.h"
#include "orlinth/io/Xml.h"

namespace orlinth {
namespace {

std::string lower(std::string s) {
  // The lambda takes an unsigned char because tolower is undefined for negative char values.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// One value of a list or map by the kind its element name gives; false for a kind that is skipped.
bool readValue(const pugi::xml_node& e, rt::Value& out) {
  const std::string kind = lower(e.name());
  if (kind == "number") {
    out = rt::Value(Xml::floatAttr(e, "value"));
  } else if (kind == "text") {
    out = rt::Value(Xml::attr(e, "value"));
  } else if (kind == "bool" || kind == "boolean") {
    out = rt::Value(Xml::boolAttr(e, "value"));
  } else if (kind == "list") {
    rt::ListPtr inner = rt::newList();
    for (const pugi::xml_node& g : Xml::elements(e)) {
      std::string text = Xml::attr(g, "value");
      // In a nested list "order" is a fixed slot: orders 0 and 2 give three items with an empty
      // value in the middle, and a repeated order overwrites the earlier text. Entries are kept as
      // text whatever their element name.
      int index = Xml::intAttr(g, "order");
      if (index < 0) continue;
      if (static_cast<size_t>(index) >= inner->items.size()) inner->items.resize(index + 1);
      inner->items[index] = rt::Value(text);
    }
    out = rt::Value(inner);
  } else if (kind == "map") {
    rt::MapPtr inner = rt::newMap();
    for (const pugi::xml_node& g : Xml::elements(e)) {
      std::string text = Xml::attr(g, "value");
      inner->set(rt::Value(Xml::attr(g, "key")), rt::Value(text));
    }
    out = rt::Value(inner);
  } else {
    // The output is left untouched, and the callers drop the entry.
    return false;
  }
  return true;
}

}  // namespace

ResourcePtr ActorTypeReader::read(int ID, int atlasID, const std::string&, const std::string& name,
                                  const pugi::xml_node& xml) {
  B2BodyDef bodyDef;
  bodyDef.fixedRotation = Xml::boolAttr(xml, "fixedrot");
  const std::string bodyType = Xml::attr(xml, "bodytype");
  // Any text other than "0" or "1" gives a dynamic body.
  bodyDef.type = bodyType == "0" ? b2_staticBody : bodyType == "1" ? b2_kinematicBody : b2_dynamicBody;
  bodyDef.linearDamping = static_cast<float>(Xml::floatAttr(xml, "ldamp"));
  bodyDef.angularDamping = static_cast<float>(Xml::floatAttr(xml, "adamp"));
  bodyDef.friction = Xml::floatAttr(xml, "fric");
  bodyDef.bounciness = Xml::floatAttr(xml, "rest");
  bodyDef.mass = Xml::floatAttr(xml, "mass");
  bodyDef.aMass = Xml::floatAttr(xml, "inertia");
  bodyDef.enabled = true;
  bodyDef.bullet = false;
  bodyDef.allowSleep = false;
  bodyDef.awake = true;
  bodyDef.ignoreGravity = Xml::boolAttr(xml, "ignoreg");
  // This replaces the false set above, so the attribute decides.
  bodyDef.bullet = Xml::boolAttr(xml, "continuous");

  int spriteID = Xml::intAttr(xml, "sprite");
  int groupID = Xml::intAttr(xml, "gid");
  int physicsMode = Xml::intAttr(xml, "physicsMode");
  bool autoScale = Xml::boolAttr(xml, "ascale");
  bool pausable = Xml::boolAttr(xml, "pausable");
  // Static and kinematic actors ignore gravity whatever "ignoreg" says, while bodyDef keeps the
  // attribute's own value.
  bool ignoreGravity =
      bodyDef.ignoreGravity || bodyDef.type == b2_staticBody || bodyDef.type == b2_kinematicBody;

  rt::MapPtr behaviorValues = readBehaviors(Xml::child(xml, "snippets"));
  const std::string eventSheet = Xml::attr(xml, "eventsnippetid");
  // The event sheet joins the behaviours as one more instance without values, keyed by its id as
  // written. It is added after the snippets, and a negative id adds nothing.
  if (!eventSheet.empty()) {
    int behaviorID = Xml::toInt(eventSheet);
    if (behaviorID >= 0)
      behaviorValues->set(rt::Value(eventSheet), rt::Value(std::make_shared<BehaviorInstance>(behaviorID, rt::newMap())));
  }
  return std::make_shared<ActorType>(ID, atlasID, name, groupID, spriteID, behaviorValues, bodyDef, physicsMode,
                                     autoScale, pausable, ignoreGravity);
}

rt::MapPtr ActorTypeReader::readBehaviors(const pugi::xml_node& xml) {
  rt::MapPtr out = rt::newMap();
  for (const pugi::xml_node& child : Xml::elements(xml)) {
    // Disabled behaviours are skipped before their values are read, so a bad attribute name in one
    // raises no error.
    if (!Xml::boolAttr(child, "enabled")) continue;
    std::string id = Xml::attr(child, "id");
    out->set(rt::Value(id), rt::Value(readBehavior(child)));
  }
  return out;
}

namespace {

// The loaded definition of a behaviour, or null while no behaviours are loaded (readers tried alone).
const Behavior* definitionOf(int behaviorID, bool& loaded) {
  // A null result has two meanings, and this flag separates them: nothing is loaded yet, or the id
  // is unknown.
  loaded = Data::instance && !Data::instance->behaviors.empty();
  if (!loaded) return nullptr;
  auto it = Data::instance->behaviors.find(behaviorID);
  return it == Data::instance->behaviors.end() ? nullptr : it->second.get();
}

// The key a value is stored under: the id of the attribute its "name" names (the attribute's name as the script
// declares it, or its field name), or its "id" as written. Once the behaviours are loaded, a name or id that the
// behaviour does not declare is bad data.
std::string valueKey(const pugi::xml_node& child, int behaviorID) {
  bool loaded = false;
  const Behavior* def = definitionOf(behaviorID, loaded);
  const auto where = [&] {
    return "behaviour " + std::to_string(behaviorID) + (def ? " \"" + def->name + "\"" : std::string());
  };
  if (Xml::has(child, "name")) {
    const std::string name = Xml::attr(child, "name");
    // With no definitions to search, the name itself serves as the key.
    if (!loaded) return name;
    if (def)
      for (const auto& [key, a] : def->attributes.entries())
        if (a && (a->fullName == name || a->fieldName == name)) return key;
    throw DataError(where() + " has no attribute named \"" + name + "\"");
  }
  std::string key = Xml::attr(child, "id");
  // The check needs a definition; without one the id is kept as written.
  if (def && !def->attributes.has(key)) throw DataError(where() + " has no attribute " + key);
  return key;
}

}  // namespace

std::shared_ptr<BehaviorInstance> ActorTypeReader::readBehavior(const pugi::xml_node& xml) {
  int behaviorID = Xml::intAttr(xml, "id");
  rt::MapPtr values = rt::newMap();
  for (const pugi::xml_node& child : Xml::elements(xml)) {
    rt::Value key(valueKey(child, behaviorID));
    // The plain text is stored first and stays unless the element has child elements and its
    // "list" is 1 or 2. A list without child elements therefore keeps its "val" text.
    values->set(key, rt::Value(Xml::attr(child, "val")));
    if (child.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; })) {
      int kind = Xml::intAttr(child, "list");
      if (kind == 1)
        values->set(key, rt::Value(readList(child)));
      else if (kind == 2)
        values->set(key, rt::Value(readMap(child)));
    }
  }
  return std::make_shared<BehaviorInstance>(behaviorID, values);
}

rt::ListPtr ActorTypeReader::readList(const pugi::xml_node& xml) {
  rt::ListPtr out = rt::newList();
  for (const pugi::xml_node& child : Xml::elements(xml)) {
    int order = Xml::intAttr(child, "order");
    rt::Value value;
    if (!readValue(child, value)) continue;
    auto& items = out->items;
    // Here "order" is an insert position, not a slot, so later items move along and nothing is
    // overwritten. Negative values count from the end: with two items, -1 inserts before the last,
    // -5 is raised to 0, and 9 is lowered to 2, which appends. The result depends on the order of
    // the elements in the XML.
    long pos = order;
    const long size = static_cast<long>(items.size());
    if (pos < 0) pos = std::max(0L, pos + size);
    if (pos > size) pos = size;
    items.insert(items.begin() + pos, value);
  }
  return out;
}

rt::MapPtr ActorTypeReader::readMap(const pugi::xml_node& xml) {
  rt::MapPtr out = rt::newMap();
  for (const pugi::xml_node& child : Xml::elements(xml)) {
    std::string key = Xml::attr(child, "key");
    rt::Value value;
    // An entry of an unknown kind leaves no key behind.
    if (readValue(child, value)) out->set(rt::Value(key), value);
  }
  return out;
}

}  // namespace orlinth
