/*
 * Edits the name as UTF-32 code points, so that a whole character goes or counts at once, and
 * keeps it as UTF-8. The object works on a copy: current() reads the attribute, and edits reach it
 * only through store().
 */
#include "scripts/menus/PilotName.h"

#include "scripts/GameAttributes.h"
#include "scripts/menus/MenuKit.h"

namespace scripts::menu {

namespace {
std::u32string withoutBars(std::u32string s) {
  std::erase(s, U'|');
  return s;
}
}  // namespace

PilotName PilotName::current() {
  PilotName n;
  n.value_ = ga::text(Attribute);
  return n;
}

void PilotName::erase() {
  if (empty()) return;
  const std::u32string s = decodeUtf8(value_);
  // "AB|" has its bar at 2, so B is dropped and "A|" remains; a bar at 0 has nothing before it.
  const size_t bar = s.find(U'|');
  if (bar == std::u32string::npos || bar == 0) return;
  const char32_t before = s[bar - 1];
  std::u32string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == before && i + 1 < s.size() && s[i + 1] == U'|') continue;
    out += s[i];
  }
  value_ = encodeUtf8(out);
}

bool PilotName::add(const std::string& text) {
  const std::u32string s = decodeUtf8(value_);
  const size_t bar = s.find(U'|');
  // With 16 characters the bar stands at 16 and a 17th is taken; at 17 it is refused.
  if (bar != std::u32string::npos && bar >= MaxLength) return false;
  if (text == "\"") return false;
  std::string next = encodeUtf8(withoutBars(s)) + text;
  // Bytes of multi-byte UTF-8 characters lie outside a to z and stay as they are.
  for (char& c : next)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  value_ = next + Cursor;
  return true;
}

void PilotName::store() const { ga::set(Attribute, value_); }

std::string PilotName::typed() const { return encodeUtf8(withoutBars(decodeUtf8(value_))); }

}  // namespace scripts::menu
