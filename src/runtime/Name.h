#pragma once
// Name: an interned member name; equal names share one text, so comparing and hashing is by pointer.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace rt {

class Name {
public:
  Name() noexcept;
  Name(std::string_view text);
  Name(const char* text) : Name(std::string_view(text)) {}
  Name(const std::string& text) : Name(std::string_view(text)) {}
  const std::string& str() const noexcept { return *text_; }
  const char* c_str() const noexcept { return text_->c_str(); }
  bool empty() const noexcept { return text_->empty(); }
  friend bool operator==(Name a, Name b) noexcept { return a.text_ == b.text_; }
  size_t hash() const noexcept { return std::hash<const void*>()(text_); }

private:
  const std::string* text_;
};

}  // namespace rt

template <>
struct std::hash<rt::Name> {
  size_t operator()(rt::Name n) const noexcept { return n.hash(); }
};
