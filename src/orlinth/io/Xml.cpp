/*
 * Turns attributes and child elements of pugixml nodes into strings, numbers and lists. Bad data
 * gets one of two answers: a missing attribute or element, or a value outside its limits, throws
 * DataError, while text that is no usable number becomes 0 and is traced. The typed attribute
 * readers go through attr first, so absence throws before any conversion. FileScope keeps a file
 * name in a per-thread variable, and repaired puts that name in front of its traces, so a scope
 * has to be open before values are read.
 */
#include "orlinth/io/Xml.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "runtime/Trace.h"
#include "runtime/Value.h"

namespace orlinth {

namespace {

thread_local std::string currentFileName;

// The attribute's text, quoted and cut short for a trace.
std::string quoted(const std::string& text) {
  return "\"" + (text.size() > 40 ? text.substr(0, 40) + "..." : text) + "\"";
}

}  // namespace

const std::string& Xml::currentFile() { return currentFileName; }

void Xml::repaired(const std::string& what) {
  rt::trace((currentFileName.empty() ? std::string("game data") : currentFileName) + ": " + what);
}

// The old name moves into previous_ before the new one replaces it, and the destructor puts it
// back, so scopes must end in reverse order on the thread that opened them.
Xml::FileScope::FileScope(std::string file) : previous_(std::move(currentFileName)) { currentFileName = std::move(file); }

Xml::FileScope::~FileScope() { currentFileName = std::move(previous_); }

int Xml::intAttr(const pugi::xml_node& node, const char* name) {
  const std::string text = attr(node, name);
  const std::optional<int32_t> value = rt::parseLeadingInt(text);
  if (!value) {
    repaired(std::string(node.name()) + " attribute " + name + " is " + quoted(text) + ", not a number: 0 is used");
    return 0;
  }
  // A decimal past 32 bits would wrap round to another number.
  if (text.find_first_of("xX") == std::string::npos) {
    // strtoll sets errno only on failure, so an old ERANGE must be cleared first. 4294967297 would
    // wrap to 1, which differs from the wide reading, so 0 is returned. Hexadecimal text skips
    // this test because base 10 stops at the x and would read 0x10 as 0.
    errno = 0;
    const long long wide = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || wide != *value) {
      repaired(std::string(node.name()) + " attribute " + name + " is " + quoted(text) +
               ", beyond a 32-bit number: 0 is used");
      return 0;
    }
  }
  return *value;
}

double Xml::floatAttr(const pugi::xml_node& node, const char* name) {
  const std::string text = attr(node, name);
  const double value = toFloat(text);
  if (!std::isfinite(value)) {
    repaired(std::string(node.name()) + " attribute " + name + " is " + quoted(text) + ", not a finite number: 0 is used");
    return 0;
  }
  return value;
}

std::string Xml::attr(const pugi::xml_node& node, const char* name) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) throw DataError(std::string(node.name()) + " is missing attribute " + name);
  return a.value();
}

bool Xml::has(const pugi::xml_node& node, const char* name) { return static_cast<bool>(node.attribute(name)); }

pugi::xml_node Xml::child(const pugi::xml_node& node, const char* name) {
  pugi::xml_node c = node.child(name);
  if (!c) throw DataError(std::string(node.name()) + " is missing element " + name);
  return c;
}

std::vector<pugi::xml_node> Xml::elements(const pugi::xml_node& node) {
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) out.push_back(c);
  return out;
}

int Xml::intAttrWithin(const pugi::xml_node& node, const char* name, int64_t low, int64_t high) {
  // Unreadable text has already become 0 here, so with limits 1..10 it is traced and then throws.
  const int value = intAttr(node, name);
  checkWithin(value, low, high, std::string(node.name()) + " attribute " + name);
  return value;
}

void Xml::checkWithin(int64_t value, int64_t low, int64_t high, const std::string& what) {
  if (value < low || value > high)
    throw DataError(what + " is " + std::to_string(value) + ", beyond the limit " + std::to_string(low) + ".." +
                    std::to_string(high));
}

int Xml::toInt(std::string_view text) { return rt::parseLeadingInt(text).value_or(0); }

double Xml::toFloat(std::string_view text) { return rt::parseLeadingFloat(text); }

std::vector<std::string> Xml::split(std::string_view text, char separator) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      out.emplace_back(text.substr(start));
      return out;
    }
    out.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
}

int Xml::floorToStep(int ms) {
  // Floor division: -5 gives -10.
  int q = ms / 10;
  // Integer division truncates towards zero: for -5, q is 0 with remainder -5, so q drops to -1.
  // -20 has no remainder and stays as it is; 25 gives 20.
  if (ms % 10 != 0 && ms < 0) --q;
  return q * 10;
}

std::vector<int> Xml::readDurations(std::string_view text) {
  std::vector<int> out;
  for (const std::string& piece : split(text, ',')) {
    // An empty piece is not traced, and a negative one is traced but kept. Each piece adds one
    // entry, so positions match the text.
    if (!piece.empty() && !rt::parseLeadingInt(piece))
      repaired("the durations " + quoted(std::string(text)) + " hold \"" + piece.substr(0, 40) +
               "\", not a number: 0 is used");
    const int ms = toInt(piece);
    if (ms < 0) repaired("the durations " + quoted(std::string(text)) + " hold " + std::to_string(ms) + " ms, below 0");
    out.push_back(floorToStep(ms));
  }
  return out;
}

}  // namespace orlinth
