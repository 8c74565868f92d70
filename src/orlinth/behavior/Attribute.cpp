/*
 * Converts the stored value of a behaviour attribute, as a rule text, into the typed value a
 * script uses. The type string picks the conversion, and the result is cached in the attribute.
 * Resources and scenes are fetched through installable callbacks, while actors, regions and groups
 * come out only as ids, which the behaviour resolves later. The map beside it keeps attributes in
 * insertion order and searches them linearly.
 */
#include "orlinth/behavior/Attribute.h"

#include <cmath>

namespace orlinth {

namespace {

std::string textOf(const rt::Value& v) { return v.isNull() ? std::string() : v.toString(); }

// Text that does not start with an integer gives null, which keeps "no id" distinct from id 0.
rt::Value intOrNull(const rt::Value& v) {
  auto i = rt::parseLeadingInt(textOf(v));
  return i ? rt::Value(*i) : rt::Value();
}

}  // namespace

Attribute::Attribute(int32_t id, std::string fieldName, std::string fullName, rt::Value value, std::string type,
                     rt::Value /*parent*/, bool hidden)
    : ID(id),
      fieldName(std::move(fieldName)),
      fullName(std::move(fullName)),
      type(std::move(type)),
      value(std::move(value)),
      hidden(hidden) {}

// The static is constructed on first use, so code that installs callbacks depends on no
// initialisation order between source files.
Attribute::Lookups& Attribute::lookups() {
  static Lookups l;
  return l;
}

int32_t Attribute::idOf(const rt::Value& v) {
  if (v.isNumber()) return v.toInt();
  if (!v.isText()) return 0;
  const std::string& s = v.text();
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
  int64_t n = 0;
  // The mask keeps the low 32 bits after each digit, so long numbers wrap instead of overflowing:
  // "4294967297" gives 1.
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) n = (n * 10 + (s[i] - '0')) & 0xffffffffLL;
  return static_cast<int32_t>(static_cast<uint32_t>(neg ? -n : n));
}

int32_t Attribute::parseColor(std::string_view text) {
  uint32_t parts[4] = {0, 0, 0, 0};
  size_t start = 0;
  // Allowing start to equal the text size lets a trailing comma yield one more, empty piece, which
  // counts as 0. "255,128,0,255" packs to 0xFFFF8000.
  for (int p = 0; p < 4 && start <= text.size(); ++p) {
    size_t comma = text.find(',', start);
    std::string_view piece = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
    parts[p] = static_cast<uint32_t>(rt::parseLeadingInt(piece).value_or(0));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // Parts are not masked: one above 255 spills into its neighbour's bits.
  uint32_t argb = (parts[3] << 24) | (parts[0] << 16) | (parts[1] << 8) | parts[2];
  return static_cast<int32_t>(argb);
}

rt::Value Attribute::getRealValue() {
  // Null doubles as "not converted yet", so a lookup that found nothing is tried again on the next
  // call. After a non-null result, changing value has no effect until realValue is cleared.
  if (!realValue.isNull()) return realValue;
  rt::Value out;
  const std::string& t = type;
  if (t == "int" || t == "actorgroup") {
    out = intOrNull(value);
  } else if (t == "float" || t == "number") {
    out = rt::Value(rt::parseLeadingFloat(textOf(value)));
  } else if (t == "bool" || t == "boolean") {
    out = rt::Value(!value.isNull() && value.toString() == "true");
  } else if (t == "color") {
    std::string s = textOf(value);
    // Empty text means opaque black, whereas text with only three parts gets alpha 0.
    out = rt::Value(s.empty() ? static_cast<int32_t>(0xff000000u) : parseColor(s));
  } else if (t == "sound" || t == "actortype" || t == "font") {
    std::string s = textOf(value);
    // Empty text and the word "null" both mean that no resource is chosen; without this test idOf
    // would turn them into a lookup of id 0.
    if (!value.isNull() && !s.empty() && s != "null" && lookups().resource)
      out = lookups().resource(idOf(value), t);
  } else if (t == "animation" || t == "control" || t == "effect" || t == "game-attribute" || t == "text") {
    out = value;
  } else if (t == "scene") {
    if (lookups().scene) out = lookups().scene(idOf(value));
  } else if (t == "list") {
    // A list that is already there is returned itself, not copied, so whoever needs a private one
    // must copy it, as Behavior::initAttributes does.
    out = value.isNull() || (value.isText() && value.text().empty()) ? rt::Value(rt::newList()) : value;
  } else if (t == "map") {
    out = value.isNull() || (value.isText() && value.text().empty()) ? rt::Value(rt::newMap()) : value;
  } else if (t == "actor") {
    if (!value.isNull()) out = value.isText() && value.text() == "thisactor" ? parent : intOrNull(value);
  } else if (t == "joint" || t == "region") {
    if (!value.isNull()) out = intOrNull(value);
  }
  realValue = out;
  return out;
}

void AttributeMap::set(const std::string& key, AttributePtr a) {
  for (auto& e : entries_)
    if (e.first == key) {
      // Replacing in place keeps the key's original position in the order.
      e.second = std::move(a);
      return;
    }
  entries_.emplace_back(key, std::move(a));
}

AttributePtr AttributeMap::get(std::string_view key) const {
  for (auto& e : entries_)
    if (e.first == key) return e.second;
  return nullptr;
}

RT_REGISTER {
  rt::ClassBuilder<Attribute>(Attribute::CLASS_NAME)
      .field("ID", &Attribute::ID)
      .field("fieldName", &Attribute::fieldName)
      .field("fullName", &Attribute::fullName)
      .field("type", &Attribute::type)
      .field("defaultValue", &Attribute::defaultValue)
      .field("value", &Attribute::value)
      .field("realValue", &Attribute::realValue)
      .field("parent", &Attribute::parent)
      .field("hidden", &Attribute::hidden)
      .method("getRealValue", &Attribute::getRealValue);
}

}  // namespace orlinth
