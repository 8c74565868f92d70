#pragma once
// PilotName: the name being typed at the pilot registration, as the game attribute "TempPilotNAME" holds it: the
// typed characters followed by the cursor bar, "|" alone for the empty name. A typed "|" stays in the value beside
// the cursor until the next character is added, which first removes every bar; characters are whole UTF-8 code
// points.
#include <string>

#include "scripts/GameAttributes.h"

namespace scripts::menu {

class PilotName {
public:
  static constexpr const ga::Text& Attribute = ga::TempPilotNAME;
  static constexpr const char* Cursor = "|";
  static constexpr size_t MaxLength = 17;

  // The value in the attribute now.
  static PilotName current();

  // Backspace: the character before the first bar goes, with every other bar it stands before; "|" stays "|".
  void erase();
  // Adds the text (one typed character, or nothing) after the value without its bars, letters a to z
  // upper-cased, then the cursor; false, changing nothing, when the first bar stands after MaxLength characters
  // or the text is the double quote.
  bool add(const std::string& text);
  // Writes the value to the attribute.
  void store() const;

  const std::string& value() const { return value_; }
  // Nothing typed: the value is the cursor alone.
  bool empty() const { return value_ == Cursor; }
  // The name the value stands for: every bar removed.
  std::string typed() const;

private:
  std::string value_;
};

}  // namespace scripts::menu
