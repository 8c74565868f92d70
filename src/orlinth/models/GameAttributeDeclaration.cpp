/*
 * Turns the attribute elements of game.xml into declarations and holds loaded values against them.
 * GameAttributeDeclarations::read passes each element to GameAttributeDeclaration::read, which
 * picks the kind, lets readFields fill in the initial value and the bounds, and has
 * contradiction() refuse a set that cannot hold together; add() then files the result by name.
 * Afterwards fault() judges a value by those same bounds, and initialValues() builds the map a
 * game starts with. A bad declaration throws DataError, while a bad value is only described in a
 * returned text, where empty means no fault.
 */
#include "orlinth/models/GameAttributeDeclaration.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "orlinth/io/Xml.h"
#include "runtime/DataLimits.h"

namespace orlinth {

namespace {

// The phrases are worded to follow "holds" or "has" in fault(). Int and Float share one phrase
// because a declaration knows a single number kind.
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

// fault() asks this before it calls an accessor such as text() or asList(), so those are reached
// only with a value of the declared kind. The switch has no default, which lets a compiler warn
// when a Kind is added without a case here.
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

// Goes through the runtime's own number formatting, so a report shows a number the way the game
// would turn it into text.
std::string numberText(double d) { return rt::Value(d).toString(); }

// At most the first 24 characters of a text, quoted, for a report: a damaged save's text can be megabytes long.
std::string preview(const std::string& s) {
  constexpr std::size_t most = 24;
  // Length is measured in characters, not bytes, so 24 accented letters of two bytes each are
  // still quoted whole.
  if (GameAttributeDeclaration::characters(s) <= most) return "\"" + s + "\"";
  std::size_t end = 0;
  for (std::size_t n = 0; n < most && end < s.size(); ++n) {
    // Each round takes one byte and then the continuation bytes (10xxxxxx) behind it, so the cut
    // never falls inside a code point: for the bytes C3 A9, end moves from 0 to 1 and then to 2.
    ++end;
    while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) ++end;
  }
  return "\"" + s.substr(0, end) + "...\"";
}

// An optional number bound; throws DataError naming the bound when it is no number.
std::optional<double> bound(const pugi::xml_node& e, const char* which) {
  // An absent bound is nullopt and not 0, since 0 is a real limit.
  if (!Xml::has(e, which)) return std::nullopt;
  // Read strictly: the lenient number rule would take "one" as 0.
  const std::string text = Xml::attr(e, which);
  char* end = nullptr;
  // Empty text skips strtod and becomes NAN, which leaves end null; that is why end is tested
  // before it is read. "12abc" stops at the a and is refused by the check for leftover text, while
  // "inf", "nan" and an overflowing "1e999" are refused as not finite.
  const double d = text.empty() ? NAN : std::strtod(text.c_str(), &end);
  if (!std::isfinite(d) || (end && *end != '\0'))
    throw DataError(std::string(which) + " " + preview(text) + " is not a number");
  return d;
}

// A yes/no field: "true" or "false"; throws DataError naming the field for any other text, so that "yes" or
// "TRUE" is never read as one of them.
bool yesNo(const pugi::xml_node& e, const char* which) {
  const std::string text = Xml::attr(e, which);
  if (text == "true") return true;
  if (text == "false") return false;
  throw DataError(std::string(which) + " " + preview(text) + " is neither true nor false");
}

// The fallback is for a field that is absent. One that is present is read strictly, whatever its
// text.
bool yesNo(const pugi::xml_node& e, const char* which, bool absent) {
  return Xml::has(e, which) ? yesNo(e, which) : absent;
}

// A count bound as a size; throws DataError naming the bound for a negative or fractional one, and for one past
// 2^53, checked before the conversion (a double beyond size_t converts to no defined value).
std::optional<std::size_t> countBound(const pugi::xml_node& e, const char* which) {
  // The smaller limit wins: with a 64-bit size_t that is 2^53, with a 32-bit one 4294967295.
  constexpr double most = std::min(GameAttributeDeclaration::MAX_MAGNITUDE,
                                   static_cast<double>(std::numeric_limits<std::size_t>::max()));
  const std::optional<double> n = bound(e, which);
  if (!n) return std::nullopt;
  // Sign and fraction are tested before size: -1 and 2.5 are no count, while 3.0 equals its own
  // floor and passes as 3.
  if (*n < 0 || *n != std::floor(*n)) throw DataError(std::string(which) + " " + numberText(*n) + " is no count");
  if (*n > most) throw DataError(std::string(which) + " " + numberText(*n) + " is too large for a count");
  return static_cast<std::size_t>(*n);
}

// What makes a number no value of the game's: NaN, an infinity, or a magnitude past whole steps; empty otherwise.
std::string numberFault(double d) {
  // NaN has to be caught first: every ordering comparison with it is false, so the magnitude test
  // below would let it through. A magnitude of exactly 2^53 is still accepted.
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "infinite" : "minus infinite";
  if (std::fabs(d) > GameAttributeDeclaration::MAX_MAGNITUDE) return numberText(d) + ", too large for a count";
  return {};
}

// Only 1 takes the singular, so 0 reads as the plural. The caller may put a verb into both forms,
// as in "item is" and "items are".
std::string count(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Empty pieces are kept as values: "a|b" gives a and b, "a|" gives a and the empty text, and an
// empty input gives one empty text. The result therefore never is an empty list, which elsewhere
// stands for no restriction.
std::vector<std::string> splitOneOf(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  for (;;) {
    const std::size_t bar = text.find('|', at);
    out.push_back(text.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
    if (bar == std::string::npos) return out;
    // After a final bar this equals the text's size, which substr still accepts and answers with
    // an empty piece.
    at = bar + 1;
  }
}

// Only the outer list or map is made anew and its entries are taken over as they are. That is
// enough for an initial value, because readFields puts nothing but texts, or empty gaps in a list,
// into one.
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

// Uses the same wording as valueKind, so that a fault can set the kind found beside the kind
// expected.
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
  // The element's name alone decides the kind. An unknown element returns before its name
  // attribute is looked for, so it is skipped even when it has none.
  if (type == "number") d.kind = Kind::Number;
  else if (type == "text") d.kind = Kind::Text;
  else if (type == "bool" || type == "boolean") d.kind = Kind::Boolean;
  else if (type == "list") d.kind = Kind::List;
  else if (type == "map") d.kind = Kind::Map;
  else return std::nullopt;
  if (!Xml::has(e, "name")) throw DataError("a game attribute's <" + type + "> is missing attribute name");
  d.name = Xml::attr(e, "name");
  // Every fault of the declaration names the attribute, those of the Xml helpers (a missing value) too.
  try {
    d.readFields(e);
  } catch (const DataError& fault) {
    throw DataError("game attribute \"" + d.name + "\": " + fault.what());
  }
  return d;
}

// Works in a fixed order: the initial value by kind, then the refusal of bounds that do not belong
// to the kind, then the bounds themselves, and last contradiction(), which needs all of them in
// place.
void GameAttributeDeclaration::readFields(const pugi::xml_node& e) {
  const auto refuse = [](const std::string& what) { throw DataError(what); };
  saved = yesNo(e, "saved", true);
  startsUnset = yesNo(e, "unset", false);
  // Here initial keeps its default, and the bounds below are still read, because they apply to
  // whatever a save holds later.
  if (startsUnset) {
    if (Xml::has(e, "value")) refuse("unset=\"true\" with a value: one that starts unset has none");
    if (!Xml::elements(e).empty()) refuse("unset=\"true\" with items: one that starts unset has none");
  } else if (kind == Kind::Number) {
    initial = rt::Value(Xml::floatAttr(e, "value"));
  } else if (kind == Kind::Text) {
    initial = rt::Value(Xml::attr(e, "value"));
  } else if (kind == Kind::Boolean) {
    initial = rt::Value(yesNo(e, "value"));
  } else if (kind == Kind::List) {
    // Items are placed by their order attribute and not by their position in the document. Orders
    // 0 and 2 alone give a list of three with a null at 1, and of two items with the same order
    // the later one stays.
    rt::ListPtr list = rt::newList();
    for (const pugi::xml_node& item : Xml::elements(e)) {
      // The upper limit bounds how far the resize below can grow the list. The lower one is left
      // open so that a negative order reaches the report and is dropped there.
      int order = Xml::intAttrWithin(item, "order", INT32_MIN, rt::limits::MAX_LIST_ORDER);
      std::string text = Xml::attr(item, "value");
      if (order < 0) {
        Xml::repaired("list attribute " + name + " has an item of order " + std::to_string(order) +
                      ": it is left out");
        continue;
      }
      if (static_cast<size_t>(order) >= list->items.size()) list->items.resize(order + 1);
      list->items[order] = rt::Value(text);
    }
    initial = rt::Value(list);
  } else {
    rt::MapPtr map = rt::newMap();
    for (const pugi::xml_node& item : Xml::elements(e)) {
      std::string key = Xml::attr(item, "key");
      map->set(rt::Value(key), rt::Value(Xml::attr(item, "value")));
    }
    initial = rt::Value(map);
  }

  // A bound of another kind's would be read and never held to.
  const bool number = kind == Kind::Number, text = kind == Kind::Text, list = kind == Kind::List;
  // sized marks the kinds that length can measure, items the kinds whose contents itemLength can
  // measure.
  const bool sized = text || list || kind == Kind::Map, items = list || kind == Kind::Map;
  for (const char* which : {"min", "max", "whole"})
    if (!number && Xml::has(e, which)) refuse(std::string(which) + " is for a number");
  if (!sized && Xml::has(e, "length")) refuse("length is for a text, a list or a map");
  if (!items && Xml::has(e, "itemLength")) refuse("itemLength is for a list or a map");
  if (Xml::has(e, "oneOf") && !text && !list) refuse("oneOf is for a text or a list");

  min = bound(e, "min");
  max = bound(e, "max");
  whole = yesNo(e, "whole", false);
  length = countBound(e, "length");
  itemLength = countBound(e, "itemLength");
  if (Xml::has(e, "oneOf")) oneOf = splitOneOf(Xml::attr(e, "oneOf"));
  // Runs last, once the value and every bound are set; read() puts the attribute's name in front
  // of the message.
  if (std::string f = contradiction(); !f.empty()) refuse(f);
}

// First compares the bounds with each other, then the initial value with the bounds. The first
// contradiction found is the one reported.
std::string GameAttributeDeclaration::contradiction() const {
  if (min && max && *min > *max) return "min " + numberText(*min) + " is above max " + numberText(*max);
  // Bounds that hold no number of the game's refuse every saved value, also of one that starts unset.
  if (min && *min > MAX_MAGNITUDE) return "min " + numberText(*min) + " is above every number of the game's, 2^53";
  if (max && *max < -MAX_MAGNITUDE) return "max " + numberText(*max) + " is below every number of the game's, -2^53";
  // The smallest whole number allowed is ceil(min) and the largest floor(max). For 1.2 to 1.8
  // these are 2 and 1, so none fits; for 1.2 to 2.5 both are 2, and one does.
  if (whole && min && max && std::ceil(*min) > std::floor(*max))
    return "min " + numberText(*min) + " and max " + numberText(*max) + " hold no whole number, but whole is true";
  // A value of its own oneOf that its length refuses.
  const std::optional<std::size_t> most = kind == Kind::Text ? length : itemLength;
  for (const std::string& one : oneOf)
    if (most && characters(one) > *most)
      return "oneOf value " + preview(one) + " is " + count(characters(one), "character", "characters") +
             ", longer than " + (kind == Kind::Text ? "length " : "itemLength ") + std::to_string(*most);
  // An attribute that starts unset has no initial value to test, so only the checks of its bounds
  // above apply to it.
  if (startsUnset) return {};

  // Both helpers return an empty text when the value fits, and the callers pass on the first
  // answer that is not empty.
  const auto tooLong = [](const std::string& what, const std::string& s, const char* bound, std::size_t most) {
    const std::size_t n = characters(s);
    if (n <= most) return std::string();
    return what + " " + preview(s) + " is " + count(n, "character", "characters") + ", longer than " + bound + " " +
           std::to_string(most);
  };
  const auto outsideOneOf = [&](const std::string& what, const std::string& s) {
    if (oneOf.empty() || std::find(oneOf.begin(), oneOf.end(), s) != oneOf.end()) return std::string();
    return what + " " + preview(s) + " is none of oneOf's " + std::to_string(oneOf.size()) + " values";
  };
  if (kind == Kind::Number) {
    const double v = initial.toFloat();
    // Comes before the range tests, which a NaN would slip past.
    if (std::string f = numberFault(v); !f.empty()) return "value is " + f;
    if (min && v < *min) return "value " + numberText(v) + " is below min " + numberText(*min);
    if (max && v > *max) return "value " + numberText(v) + " is above max " + numberText(*max);
    if (whole && v != std::floor(v)) return "value " + numberText(v) + " is not a whole number, but whole is true";
  } else if (kind == Kind::Text) {
    if (std::string f = length ? tooLong("value", initial.text(), "length", *length) : ""; !f.empty()) return f;
    if (std::string f = outsideOneOf("value", initial.text()); !f.empty()) return f;
  } else if (kind == Kind::List) {
    const std::vector<rt::Value>& all = initial.asList()->items;
    if (length && all.size() > *length)
      return "its " + count(all.size(), "item is", "items are") + " more than length " + std::to_string(*length);
    for (std::size_t order = 0; order < all.size(); ++order) {
      // A null is a gap that readFields left between two orders. It is allowed in a free list but
      // refused beside oneOf, because fault() would refuse the same list when it came back from a
      // save.
      if (all[order].isNull()) {
        if (!oneOf.empty())
          return "no item of order " + std::to_string(order) + ", where oneOf asks every item for one of its values";
        continue;
      }
      if (std::string f = itemLength ? tooLong("item", all[order].text(), "itemLength", *itemLength) : "";
          !f.empty())
        return f;
      if (std::string f = outsideOneOf("item", all[order].text()); !f.empty()) return f;
    }
  } else if (kind == Kind::Map) {
    const rt::Map& map = *initial.asMap();
    if (length && map.size() > *length)
      return "its " + count(map.size(), "entry is", "entries are") + " more than length " + std::to_string(*length);
    // Keys and values can be taken as texts without asking their kind, since readFields builds the
    // map from nothing else.
    if (itemLength)
      for (const auto& [key, value] : map.entries()) {
        if (std::string f = tooLong("key", key.text(), "itemLength", *itemLength); !f.empty()) return f;
        if (std::string f = tooLong("value", value.text(), "itemLength", *itemLength); !f.empty())
          return "key " + preview(key.text()) + ": " + f;
      }
  }
  return {};
}

// Steps through the text one whole code point at a time and falls back to single bytes where the
// encoding is broken. The bytes C3 A9 count as one character, but E2 82 with nothing after them
// count as two.
std::size_t GameAttributeDeclaration::characters(const std::string& s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 110 for two bytes, 1110 for three, 11110 for
    // four. Zero marks a byte that cannot start a code point, such as a lone continuation byte.
    const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // The sequence must end within the text before its bytes are read; this is what keeps s[i + k]
    // in range in the loop below.
    bool whole = len != 0 && i + len <= s.size();
    for (std::size_t k = 1; whole && k < len; ++k) whole = (static_cast<unsigned char>(s[i + k]) >> 6) == 2;
    // A broken sequence advances by one byte only, so a valid character right behind it is still
    // recognised. As i always moves forward, the loop ends.
    i += whole ? len : 1;
  }
  return n;
}

// Checks in order: unset, kind, unchanged initial value, then the bounds of the kind. The returned
// text has no subject, so the caller can put the attribute's name before it.
std::string GameAttributeDeclaration::fault(const rt::Value& v) const {
  // Null is accepted only for an attribute that starts unset; for the others it fails the kind
  // check below.
  if (startsUnset && v.isNull()) return {};
  if (!hasKind(v, kind))
    return std::string("holds ") + valueKind(v) + " where " + kindName(kind) + " is expected";
  // An unchanged plain value needs no further check, since read() has already held it to the same
  // bounds. Lists and maps do not take this way out and are walked entry by entry.
  if (!initial.isList() && !initial.isMap() && v == initial) return {};
  if (kind == Kind::Number) {
    const double d = v.toFloat();
    if (std::string f = numberFault(d); !f.empty()) return "is " + f;
    // Both limits are inclusive, and a side without a limit is written as "any".
    if ((min && d < *min) || (max && d > *max))
      return "is " + numberText(d) + ", outside " + (min ? numberText(*min) : "any") + " to " +
             (max ? numberText(*max) : "any");
    if (whole && d != std::floor(d)) return "is " + numberText(d) + ", not a whole number";
  } else if (kind == Kind::Text) {
    return textFault(v.text(), "is a text of ", "is the text ");
  } else if (kind == Kind::List) {
    const std::vector<rt::Value>& items = v.asList()->items;
    if (length && items.size() > *length)
      return "is a list of " + count(items.size(), "item", "items") + ", more than " + std::to_string(*length);
    for (const rt::Value& item : items) {
      // The declaration only ever produces text items, but a loaded list may hold other kinds.
      // Numbers among them are held to the same magnitude rule as a number attribute, with or
      // without oneOf.
      if (item.isNumber())
        if (std::string f = numberFault(item.toFloat()); !f.empty()) return "has an item that is " + f;
      // With oneOf an item of another kind cannot match and is refused, a null included. Without
      // it such items are accepted, and nested lists or maps are not looked into.
      if (!item.isText()) {
        if (!oneOf.empty()) return std::string("has ") + valueKind(item) + " among its items, where a text is expected";
        continue;
      }
      if (std::string f = textFault(item.text(), "has an item of ", "has the item "); !f.empty()) return f;
    }
  } else if (kind == Kind::Map) {
    const rt::Map& map = *v.asMap();
    if (length && map.size() > *length)
      return "is a map of " + count(map.size(), "entry", "entries") + ", more than " + std::to_string(*length);
    for (const auto& [key, value] : map.entries()) {
      // Taking the key and the value by pointer lets one body check both, and comparing the
      // pointer tells which of them to name.
      for (const rt::Value* t : {&key, &value}) {
        const char* which = t == &key ? "key" : "value";
        if (t->isNumber())
          if (std::string f = numberFault(t->toFloat()); !f.empty())
            return std::string("has a ") + which + " that is " + f;
        if (!itemLength || !t->isText()) continue;
        const std::size_t n = characters(t->text());
        if (n > *itemLength)
          return std::string("has a ") + which + " of " + std::to_string(n) + " characters, longer than " +
                 std::to_string(*itemLength);
      }
    }
  }
  return {};
}

// Length is checked before membership, so a text that breaks both rules is reported by its length
// and a very long one is not compared with the values.
std::string GameAttributeDeclaration::textFault(const std::string& s, const char* ofLength, const char* value) const {
  const std::optional<std::size_t> most = kind == Kind::Text ? length : itemLength;
  // Bytes are never fewer than characters: only a text longer in bytes is counted.
  if (most && s.size() > *most) {
    // With a limit of 5, "héllo" has 6 bytes and so is counted, and its 5 characters then pass.
    const std::size_t n = characters(s);
    if (n > *most) return ofLength + std::to_string(n) + " characters, longer than " + std::to_string(*most);
  }
  if (!oneOf.empty() && std::find(oneOf.begin(), oneOf.end(), s) == oneOf.end())
    return value + preview(s) + ", none of its " + std::to_string(oneOf.size()) + " values";
  return {};
}

// Each call copies a list or map anew, so two callers never share one.
rt::Value GameAttributeDeclaration::initialCopy() const { return startsUnset ? rt::Value() : copyOf(initial); }

GameAttributeDeclarations GameAttributeDeclarations::read(const std::vector<pugi::xml_node>& elements) {
  GameAttributeDeclarations out;
  for (const pugi::xml_node& e : elements)
    if (std::optional<GameAttributeDeclaration> d = GameAttributeDeclaration::read(e)) out.add(std::move(*d));
  return out;
}

void GameAttributeDeclarations::add(GameAttributeDeclaration d) {
  // The index stores the position the declaration is about to take, so it must be read before the
  // push. For a known name nothing is inserted, and the iterator leads to the earlier entry's
  // position.
  auto [it, fresh] = index_.try_emplace(d.name, list_.size());
  if (fresh) {
    list_.push_back(std::move(d));
    return;
  }
  GameAttributeDeclaration& earlier = list_[it->second];
  // One name of two kinds: which the game means cannot be told.
  if (earlier.kind != d.kind)
    throw DataError("game attribute \"" + d.name + "\": declared " +
                    GameAttributeDeclaration::kindName(earlier.kind) + ", then " +
                    GameAttributeDeclaration::kindName(d.kind));
  // The later declaration replaces the earlier one as a whole, and no bounds are merged. Its
  // position and name stay the same, so index_ needs no change.
  earlier = std::move(d);
}

// The pointer leads into the vector, so a later add() that makes the vector grow leaves it
// dangling.
const GameAttributeDeclaration* GameAttributeDeclarations::find(const std::string& name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : &list_[it->second];
}

// Attributes that start unset get no entry at all, rather than one holding null.
rt::MapPtr GameAttributeDeclarations::initialValues() const {
  rt::MapPtr out = rt::newMap();
  for (const GameAttributeDeclaration& d : list_)
    if (!d.startsUnset) out->set(rt::Value(d.name), d.initialCopy());
  return out;
}

}  // namespace orlinth
