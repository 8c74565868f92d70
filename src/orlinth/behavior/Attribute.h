#pragma once
// Attribute: one typed attribute value of a behaviour, owning the stored value and its converted form.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/Registry.h"
#include "runtime/Value.h"

namespace orlinth {

class Attribute : public rt::Registered<Attribute> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.behavior.Attribute";

  // The parent argument is not kept: every caller passes null.
  Attribute(int32_t id, std::string fieldName, std::string fullName, rt::Value value, std::string type,
            rt::Value parent = {}, bool hidden = false);

  int32_t ID;
  std::string fieldName;  // the name the data gives; the script maps it to its member name
  std::string fullName;   // the display name
  std::string type;       // the attribute kind ("int", "number", "list", ...)
  std::string defaultValue;
  rt::Value value;        // as a rule the text from the data
  rt::Value realValue;    // the converted value; null until getRealValue produced one
  rt::Value parent;
  bool hidden;

  // The converted value, cached once it is not null.
  rt::Value getRealValue();

  // How attribute values reach the game data and the running scene, by id. The data loader installs `resource`
  // and `scene`, the engine `actor`, `region` and `group`; an unset lookup gives null. `resource` answers null
  // for an id without a resource and for a resource of another kind.
  struct Lookups {
    std::function<rt::Value(int32_t id, std::string_view kind)> resource;  // kind: "sound", "font", "actortype"
    std::function<rt::Value(int32_t id)> scene;
    std::function<rt::Value(int32_t id)> actor;
    std::function<rt::Value(int32_t id)> region;
    std::function<rt::Value(int32_t id)> group;
  };
  static Lookups& lookups();

  // The conversions, shared with the behaviour-definition reader and the tests.
  static int32_t parseColor(std::string_view text);  // "r,g,b,a" to ARGB; missing parts 0
  static int32_t idOf(const rt::Value& v);           // number truncated, text's leading decimal, else 0
};

using AttributePtr = std::shared_ptr<Attribute>;

// The attributes of a behaviour by key (the attribute id written as text), in insertion order.
class AttributeMap {
public:
  void set(const std::string& key, AttributePtr a);
  AttributePtr get(std::string_view key) const;
  bool has(std::string_view key) const { return get(key) != nullptr; }
  size_t size() const { return entries_.size(); }
  const std::vector<std::pair<std::string, AttributePtr>>& entries() const { return entries_; }

private:
  std::vector<std::pair<std::string, AttributePtr>> entries_;
};

}  // namespace orlinth
