#include "orlinth/io/Xml.h"

#include "runtime/Value.h"

namespace orlinth {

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
  if (ms % 10 != 0 && ms < 0) --q;
  return q * 10;
}

std::vector<int> Xml::readDurations(std::string_view text) {
  std::vector<int> out;
  for (const std::string& piece : split(text, ',')) out.push_back(floorToStep(toInt(piece)));
  return out;
}

}  // namespace orlinth
