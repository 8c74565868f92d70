/*
 * Builds a Behavior from one XML element: the element's own attributes give its identity and
 * flags, and its children become attribute definitions through readAttribute. The event flag is
 * read before the children because it is handed down and decides whether they are hidden. Odd data
 * is reported through Xml::repaired.
 */
#include "orlinth/io/BehaviorReader.h"

#include <cmath>
#include <string_view>

#include "orlinth/io/Xml.h"
#include "runtime/Registry.h"

namespace orlinth {

std::shared_ptr<Behavior> BehaviorReader::readBehavior(const pugi::xml_node& xml) {
  int id = Xml::intAttr(xml, "id");
  std::string name = Xml::attr(xml, "name");
  std::string classname = Xml::has(xml, "class") ? Xml::attr(xml, "class") : std::string();
  bool isEvent = Xml::has(xml, "attachedevent") && Xml::boolAttr(xml, "attachedevent");
  std::string type = Xml::attr(xml, "type");
  // An empty class name is accepted without a report. An unknown one is reported and still stored
  // in the template.
  if (!classname.empty() && !rt::Registry::instance().find(classname))
    Xml::repaired("behavior " + std::to_string(id) + " " + name + " has the class " + classname +
                  ", which the game does not have: it does nothing");
  AttributeMap attributes;
  for (const pugi::xml_node& child : Xml::elements(xml)) {
    std::string_view kind = child.name();
    // These three kinds hold no attribute definitions; every other child element is taken as one.
    if (kind == "snippets" || kind == "blocks" || kind == "events") continue;
    std::string key = Xml::attr(child, "id");
    // The key is the id as text, while readAttribute reads the same id as a number.
    attributes.set(key, readAttribute(child, isEvent));
  }
  return std::make_shared<Behavior>(rt::Value(), nullptr, id, name, classname, true, true, std::move(attributes), type,
                                    isEvent);
}

std::shared_ptr<Attribute> BehaviorReader::readAttribute(const pugi::xml_node& xml, bool isEvent) {
  int id = Xml::intAttr(xml, "id");
  std::string fieldName = Xml::attr(xml, "name");
  if (id < 0) Xml::repaired("attribute " + fieldName + " has the id " + std::to_string(id) + ", below 0");
  std::string fullName = Xml::attr(xml, "fullname");
  // Attributes of an event are hidden whatever their own "hidden" says.
  bool hidden = isEvent ? true : Xml::boolAttr(xml, "hidden");
  std::string defaultText = Xml::has(xml, "defaultValue") ? Xml::attr(xml, "defaultValue") : std::string();
  // The number is parsed only to test it, since the default is kept as text. An empty default is
  // left empty rather than becoming "0".
  if (std::string_view(xml.name()) == "number" && !defaultText.empty() && !std::isfinite(Xml::toFloat(defaultText))) {
    Xml::repaired("attribute " + fieldName + " has the default \"" + defaultText.substr(0, 40) +
                  "\", not a finite number: 0 is used");
    defaultText = "0";
  }
  return std::make_shared<Attribute>(id, fieldName, fullName, rt::Value(defaultText), xml.name(), rt::Value(),
                                     hidden);
}

}  // namespace orlinth
