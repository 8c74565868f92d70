#include "scripts/menus/PilotName.h"

#include "scripts/GameAttributes.h"
#include "scripts/menus/MenuKit.h"

namespace scripts::menu {

PilotName PilotName::current() {
  PilotName n;
  n.typed_ = ga::text(Attribute);
  if (!n.typed_.empty() && n.typed_.back() == '|') n.typed_.pop_back();
  return n;
}

void PilotName::erase() {
  std::u32string s = decodeUtf8(typed_);
  if (s.empty()) return;
  s.pop_back();
  typed_ = encodeUtf8(s);
}

bool PilotName::add(const std::string& text) {
  if (decodeUtf8(typed_).size() >= MaxLength) return false;
  typed_ += text;
  for (char& c : typed_)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return true;
}

void PilotName::store() const { ga::set(Attribute, typed_ + Cursor); }

bool PilotName::blank() const { return typed_.find_first_not_of(' ') == std::string::npos; }

}  // namespace scripts::menu
