#pragma once
// Reading helpers for the game data files: required attributes and elements, and the lenient number rules.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace orlinth {

// Bad game data: a missing attribute or element, or a damaged data file. Not a text error: it is never traced
// and swallowed on the way, it ends start-up.
class DataError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
  // The error as found in a file: "<file>: <what>".
  DataError(const std::string& file, const std::string& what) : std::runtime_error(file + ": " + what), file_(file) {}
  // The file the error names; empty until a loading phase has added it.
  const std::string& file() const { return file_; }

private:
  std::string file_;
};

// Static accessors over pugixml elements, with the data files' conventions.
class Xml {
public:
  // The attribute's text; throws DataError "<element> is missing attribute <name>" when absent.
  static std::string attr(const pugi::xml_node& node, const char* name);
  static bool has(const pugi::xml_node& node, const char* name);
  // The first child element of that name; throws DataError "<element> is missing element <name>".
  static pugi::xml_node child(const pugi::xml_node& node, const char* name);
  // Child elements in document order (text and comments skipped).
  static std::vector<pugi::xml_node> elements(const pugi::xml_node& node);

  // Required attributes, converted. A number attribute whose text holds no number (or a float that is not
  // finite, or an integer past 32 bits) reads 0 and is traced naming the file being read, the element, the
  // attribute and the text.
  static int intAttr(const pugi::xml_node& node, const char* name);
  static double floatAttr(const pugi::xml_node& node, const char* name);
  static bool boolAttr(const pugi::xml_node& node, const char* name) { return toBool(attr(node, name)); }
  // A required integer attribute that must lie in [low, high]; beyond, throws DataError naming the element,
  // the attribute and the value.
  static int intAttrWithin(const pugi::xml_node& node, const char* name, int64_t low, int64_t high);
  // Throws DataError "<what> is <value>, beyond the limit <low>..<high>" when value lies outside [low, high].
  static void checkWithin(int64_t value, int64_t low, int64_t high, const std::string& what);

  // Leading integer (hexadecimal after 0x), 0 when none.
  static int toInt(std::string_view text);
  // Leading decimal, NaN when none.
  static double toFloat(std::string_view text);
  // True only for the exact text "true".
  static bool toBool(std::string_view text) { return text == "true"; }
  // Splits at every separator; an empty text gives one empty piece.
  static std::vector<std::string> split(std::string_view text, char separator);
  // Each piece of a ","-separated text as an integer, floored to a multiple of 10 ms (the logic step).
  static std::vector<int> readDurations(std::string_view text);
  static int floorToStep(int ms);

  // The data file this thread is reading, named by the traces of repaired values ("" when none).
  static const std::string& currentFile();
  // Traces "<file>: <what>" for the file being read.
  static void repaired(const std::string& what);

  // Names the file being read for as long as it lives; scopes nest.
  class FileScope {
  public:
    explicit FileScope(std::string file);
    ~FileScope();
    FileScope(const FileScope&) = delete;
    FileScope& operator=(const FileScope&) = delete;

  private:
    std::string previous_;
  };
};

}  // namespace orlinth
