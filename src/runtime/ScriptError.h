#pragma once
// ScriptError: the text error of scripts; listener walks and message dispatch trace it and go on.
// Any other exception propagates to the program entry.
#include <stdexcept>
#include <string>

namespace rt {

class ScriptError : public std::runtime_error {
public:
  explicit ScriptError(const std::string& text) : std::runtime_error(text) {}
  const char* text() const noexcept { return what(); }
};

}  // namespace rt
