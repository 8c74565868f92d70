#include "orlinth/behavior/BehaviorCatalog.h"

#include <algorithm>
#include <map>

#include "orlinth/behavior/ScriptDeclaration.h"
#include "runtime/Registry.h"

namespace orlinth {

namespace {

std::string escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\n': out += "&#10;"; break;
      default: out += c;
    }
  }
  return out;
}

void attr(std::string& out, const char* name, const std::string& value) {
  out += ' ';
  out += name;
  out += "=\"";
  out += escape(value);
  out += '"';
}

}  // namespace

std::vector<const ScriptDeclaration*> BehaviorCatalog::declarations() {
  std::vector<const ScriptDeclaration*> out;
  for (const rt::ClassInfo* ci : rt::Registry::instance().all())
    if (const ScriptDeclaration* d = ScriptDeclaration::of(ci);
        d && d->behaviorID >= 0 && ci->name().rfind("scripts.", 0) == 0)
      out.push_back(d);
  std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) {
    return a->behaviorID != b->behaviorID ? a->behaviorID < b->behaviorID : a->className < b->className;
  });
  return out;
}

std::string BehaviorCatalog::behaviorsXml() {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<!-- Generated from the registered script classes: edit the classes, then run `make behaviors`. -->\n";
  out += "<behaviors>\n";
  for (const ScriptDeclaration* d : declarations()) {
    out += "  <behavior";
    attr(out, "id", std::to_string(d->behaviorID));
    attr(out, "name", d->displayName);
    attr(out, "class", d->className);
    attr(out, "type", d->actor ? "actor" : "scene");
    attr(out, "attachedevent", d->isEvent ? "true" : "false");
    if (d->attributes.empty()) {
      out += "/>\n";
      continue;
    }
    out += ">\n";
    for (const AttributeDeclaration& a : d->attributes) {
      out += "    <" + a.type;
      attr(out, "id", std::to_string(a.id));
      attr(out, "name", a.fieldName);
      attr(out, "fullname", a.fullName);
      attr(out, "hidden", a.hidden ? "true" : "false");
      attr(out, "defaultValue", ScriptDeclaration::defaultText(a));
      out += "/>\n";
    }
    out += "  </behavior>\n";
  }
  out += "</behaviors>\n";
  return out;
}

std::vector<std::string> BehaviorCatalog::problems() {
  std::vector<std::string> out;
  std::map<int, const ScriptDeclaration*> seen;
  for (const ScriptDeclaration* d : declarations()) {
    auto [it, fresh] = seen.emplace(d->behaviorID, d);
    if (!fresh)
      out.push_back("behaviour id " + std::to_string(d->behaviorID) + " is declared by both " +
                    it->second->className + " and " + d->className);
  }
  return out;
}

}  // namespace orlinth
