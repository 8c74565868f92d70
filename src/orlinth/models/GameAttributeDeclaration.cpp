#include "orlinth/models/GameAttributeDeclaration.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "orlinth/io/Xml.h"
#include "runtime/DataLimits.h"

namespace orlinth {

namespace {

const char* valueKind(const rt::Value& v) {
  switch (v.kind()) {
    case rt::Kind::Null: return "nothing";
    case rt::Kind::Bool: return "a boolean";
    case rt::Kind::Int:
    case rt::Kind::Float: return "a number";
    case rt::Kind::Text: return "a text";
    case rt::Kind::List: return "a list";
    case rt::Kind::Map: return "a map";
    default: return "another kind of value";
  }
}

bool hasKind(const rt::Value& v, GameAttributeDeclaration::Kind k) {
  switch (k) {
    case GameAttributeDeclaration::Kind::Number: return v.isNumber();
    case GameAttributeDeclaration::Kind::Text: return v.isText();
    case GameAttributeDeclaration::Kind::Boolean: return v.isBool();
    case GameAttributeDeclaration::Kind::List: return v.isList();
    case GameAttributeDeclaration::Kind::Map: return v.isMap();
  }
  return false;
}

std::string numberText(double d) { return rt::Value(d).toString(); }

// An optional number bound; throws DataError naming the element and the attribute when it is no number.
std::optional<double> bound(const pugi::xml_node& e, const char* which) {
  if (!Xml::has(e, which)) return std::nullopt;
  // Read strictly: the lenient number rule would take "one" as 0.
  const std::string text = Xml::attr(e, which);
  char* end = nullptr;
  const double d = text.empty() ? NAN : std::strtod(text.c_str(), &end);
  if (!std::isfinite(d) || (end && *end != '\0'))
    throw DataError("game attribute \"" + Xml::attr(e, "name") + "\": " + which + " \"" + Xml::attr(e, which) +
                    "\" is not a number");
  return d;
}

rt::Value copyOf(const rt::Value& v) {
  if (v.isList()) return rt::Value(std::make_shared<rt::List>(v.asList()->items));
  if (v.isMap()) {
    auto m = rt::newMap();
    for (const auto& [k, x] : v.asMap()->entries()) m->set(k, x);
    return rt::Value(m);
  }
  return v;
}

}  // namespace

const char* GameAttributeDeclaration::kindName(Kind k) {
  switch (k) {
    case Kind::Number: return "a number";
    case Kind::Text: return "a text";
    case Kind::Boolean: return "a boolean";
    case Kind::List: return "a list";
    case Kind::Map: return "a map";
  }
  return "a value";
}

std::optional<GameAttributeDeclaration> GameAttributeDeclaration::read(const pugi::xml_node& e) {
  GameAttributeDeclaration d;
  const std::string type = e.name();
  if (type == "number") {
    d.kind = Kind::Number;
    d.initial = rt::Value(Xml::floatAttr(e, "value"));
  } else if (type == "text") {
    d.kind = Kind::Text;
    d.initial = rt::Value(Xml::attr(e, "value"));
  } else if (type == "bool" || type == "boolean") {
    d.kind = Kind::Boolean;
    d.initial = rt::Value(Xml::boolAttr(e, "value"));
  } else if (type == "list") {
    d.kind = Kind::List;
    rt::ListPtr list = rt::newList();
    for (const pugi::xml_node& item : Xml::elements(e)) {
      int order = Xml::intAttrWithin(item, "order", INT32_MIN, rt::limits::MAX_LIST_ORDER);
      std::string text = Xml::attr(item, "value");
      if (order < 0) {
        Xml::repaired("list attribute " + std::string(e.attribute("name").value()) + " has an item of order " +
                      std::to_string(order) + ": it is left out");
        continue;
      }
      if (static_cast<size_t>(order) >= list->items.size()) list->items.resize(order + 1);
      list->items[order] = rt::Value(text);
    }
    d.initial = rt::Value(list);
  } else if (type == "map") {
    d.kind = Kind::Map;
    rt::MapPtr map = rt::newMap();
    for (const pugi::xml_node& item : Xml::elements(e)) {
      std::string key = Xml::attr(item, "key");
      map->set(rt::Value(key), rt::Value(Xml::attr(item, "value")));
    }
    d.initial = rt::Value(map);
  } else {
    return std::nullopt;
  }
  d.name = Xml::attr(e, "name");
  if (Xml::has(e, "saved")) d.saved = Xml::attr(e, "saved") != "false";
  d.startsUnset = Xml::has(e, "unset") && Xml::attr(e, "unset") == "true";
  d.min = bound(e, "min");
  d.max = bound(e, "max");
  if (const std::optional<double> n = bound(e, "length")) {
    if (*n < 0) throw DataError("game attribute \"" + d.name + "\": length " + numberText(*n) + " is below 0");
    d.length = static_cast<std::size_t>(*n);
  }
  return d;
}

std::string GameAttributeDeclaration::fault(const rt::Value& v) const {
  if (startsUnset && v.isNull()) return {};
  if (!hasKind(v, kind))
    return std::string("holds ") + valueKind(v) + " where " + kindName(kind) + " is expected";
  if (!initial.isList() && !initial.isMap() && v == initial) return {};
  if (kind == Kind::Number) {
    const double d = v.toFloat();
    if (std::isnan(d)) return "is NaN";
    if (std::isinf(d)) return d > 0 ? "is infinite" : "is minus infinite";
    if (std::fabs(d) > MAX_MAGNITUDE) return "is " + numberText(d) + ", too large for a count";
    if ((min && d < *min) || (max && d > *max))
      return "is " + numberText(d) + ", outside " + (min ? numberText(*min) : "any") + " to " +
             (max ? numberText(*max) : "any");
  } else if (kind == Kind::Text && length && v.text().size() > *length) {
    return "is a text of " + std::to_string(v.text().size()) + " characters, longer than " +
           std::to_string(*length);
  }
  return {};
}

rt::Value GameAttributeDeclaration::initialCopy() const { return startsUnset ? rt::Value() : copyOf(initial); }

GameAttributeDeclarations GameAttributeDeclarations::read(const std::vector<pugi::xml_node>& elements) {
  GameAttributeDeclarations out;
  for (const pugi::xml_node& e : elements)
    if (std::optional<GameAttributeDeclaration> d = GameAttributeDeclaration::read(e)) out.add(std::move(*d));
  return out;
}

void GameAttributeDeclarations::add(GameAttributeDeclaration d) {
  auto [it, fresh] = index_.try_emplace(d.name, list_.size());
  if (fresh) list_.push_back(std::move(d));
  else list_[it->second] = std::move(d);
}

const GameAttributeDeclaration* GameAttributeDeclarations::find(const std::string& name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : &list_[it->second];
}

rt::MapPtr GameAttributeDeclarations::initialValues() const {
  rt::MapPtr out = rt::newMap();
  for (const GameAttributeDeclaration& d : list_)
    if (!d.startsUnset) out->set(rt::Value(d.name), d.initialCopy());
  return out;
}

}  // namespace orlinth
