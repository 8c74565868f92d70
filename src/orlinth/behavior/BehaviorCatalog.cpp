/*
 * Derives the behaviour definitions from the registered script classes and writes them as XML.
 * declarations selects and orders the classes; both the XML writer and the duplicate check work
 * from that list, so they see the same behaviours in the same order. Duplicate ids are only
 * reported by problems, and behaviorsXml still writes both entries, so a caller has to ask for the
 * problems itself.
 */
#include "orlinth/behavior/BehaviorCatalog.h"

#include <algorithm>
#include <map>
#include <sstream>

#include <pugixml.hpp>

#include "orlinth/behavior/ScriptDeclaration.h"
#include "runtime/Registry.h"

namespace orlinth {

std::vector<const ScriptDeclaration*> BehaviorCatalog::declarations() {
  std::vector<const ScriptDeclaration*> out;
  for (const rt::ClassInfo* ci : rt::Registry::instance().all())
    if (const ScriptDeclaration* d = ScriptDeclaration::of(ci);
        d && d->behaviorID >= 0 && ci->name().rfind("scripts.", 0) == 0)
      out.push_back(d);
  // Class names break ties between equal ids, so the output does not depend on the order of
  // registration.
  std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) {
    return a->behaviorID != b->behaviorID ? a->behaviorID < b->behaviorID : a->className < b->className;
  });
  return out;
}

std::string BehaviorCatalog::behaviorsXml() {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  doc.append_child(pugi::node_comment)
      .set_value(" Generated from the registered script classes: edit the classes, then run `make behaviors`. ");
  pugi::xml_node root = doc.append_child("behaviors");
  for (const ScriptDeclaration* d : declarations()) {
    pugi::xml_node b = root.append_child("behavior");
    b.append_attribute("id") = d->behaviorID;
    b.append_attribute("name") = d->displayName.c_str();
    b.append_attribute("class") = d->className.c_str();
    b.append_attribute("type") = d->actor ? "actor" : "scene";
    b.append_attribute("attachedevent") = d->isEvent ? "true" : "false";
    for (const AttributeDeclaration& a : d->attributes) {
      // The attribute type becomes the element name, so it has to be a valid XML name.
      pugi::xml_node e = b.append_child(a.type.c_str());
      e.append_attribute("id") = a.id;
      e.append_attribute("name") = a.fieldName.c_str();
      e.append_attribute("fullname") = a.fullName.c_str();
      e.append_attribute("hidden") = a.hidden ? "true" : "false";
      e.append_attribute("defaultValue") = ScriptDeclaration::defaultText(a).c_str();
    }
  }
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
  // Empty elements as "<x .../>", the form the committed file has; attribute values never hold a raw '>'.
  std::string text = out.str();
  // Erasing the space turns <x a="1" /> into <x a="1"/>, and the search goes on from the same
  // position because the text has moved up by one.
  for (size_t at = text.find(" />"); at != std::string::npos; at = text.find(" />", at)) text.erase(at, 1);
  return text;
}

std::vector<std::string> BehaviorCatalog::problems() {
  std::vector<std::string> out;
  std::map<int, const ScriptDeclaration*> seen;
  for (const ScriptDeclaration* d : declarations()) {
    // emplace keeps the first class seen for an id, so three classes sharing one id give two
    // messages, each naming that first class.
    auto [it, fresh] = seen.emplace(d->behaviorID, d);
    if (!fresh)
      out.push_back("behaviour id " + std::to_string(d->behaviorID) + " is declared by both " +
                    it->second->className + " and " + d->className);
  }
  return out;
}

}  // namespace orlinth
