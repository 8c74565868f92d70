#pragma once
// PilotName: the name being typed at the pilot registration, as the game attribute "TempPilotNAME" holds it: the
// typed characters followed by one cursor bar, "|" alone for the empty name. The bar at the end is the cursor and
// nothing else, so a typed "|" is a character of the name like any other; characters are whole UTF-8 code points.
#include <string>

namespace scripts::menu {

class PilotName {
public:
  static constexpr const char* Attribute = "TempPilotNAME";
  static constexpr const char* Cursor = "|";
  static constexpr size_t MaxLength = 17;

  // The name in the attribute now (a value without the trailing bar is taken whole).
  static PilotName current();

  // Removes the last character; nothing when the name is empty.
  void erase();
  // Adds the text (one typed character, or nothing), letters a to z upper-cased; false, changing nothing, when the
  // name already holds MaxLength characters.
  bool add(const std::string& text);
  // Writes the name and its cursor to the attribute.
  void store() const;

  const std::string& typed() const { return typed_; }
  bool empty() const { return typed_.empty(); }
  // Nothing but spaces (or nothing at all).
  bool blank() const;

private:
  std::string typed_;
};

}  // namespace scripts::menu
