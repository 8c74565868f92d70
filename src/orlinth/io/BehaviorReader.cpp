#include "orlinth/io/BehaviorReader.h"

#include <string_view>

#include "orlinth/io/Xml.h"

namespace orlinth {

std::shared_ptr<Behavior> BehaviorReader::readBehavior(const pugi::xml_node& xml) {
  int id = Xml::intAttr(xml, "id");
  std::string name = Xml::attr(xml, "name");
  std::string classname = Xml::has(xml, "class") ? Xml::attr(xml, "class") : std::string();
  bool isEvent = Xml::has(xml, "attachedevent") && Xml::boolAttr(xml, "attachedevent");
  std::string type = Xml::attr(xml, "type");
  AttributeMap attributes;
  for (const pugi::xml_node& child : Xml::elements(xml)) {
    std::string_view kind = child.name();
    if (kind == "snippets" || kind == "blocks" || kind == "events") continue;
    std::string key = Xml::attr(child, "id");
    attributes.set(key, readAttribute(child, isEvent));
  }
  return std::make_shared<Behavior>(rt::Value(), nullptr, id, name, classname, true, true, std::move(attributes), type,
                                    isEvent);
}

std::shared_ptr<Attribute> BehaviorReader::readAttribute(const pugi::xml_node& xml, bool isEvent) {
  int id = Xml::intAttr(xml, "id");
  std::string fieldName = Xml::attr(xml, "name");
  std::string fullName = Xml::attr(xml, "fullname");
  bool hidden = isEvent ? true : Xml::boolAttr(xml, "hidden");
  std::string defaultText = Xml::has(xml, "defaultValue") ? Xml::attr(xml, "defaultValue") : std::string();
  return std::make_shared<Attribute>(id, fieldName, fullName, rt::Value(defaultText), xml.name(), rt::Value(),
                                     hidden);
}

}  // namespace orlinth
