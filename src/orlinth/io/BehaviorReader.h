#pragma once
#include <memory>

#include <pugixml.hpp>

#include "orlinth/behavior/Attribute.h"
#include "orlinth/behavior/Behavior.h"

namespace orlinth {

// BehaviorReader: turns the entries of behaviors.xml into behaviour templates (no owner, no engine, no class
// resolved) with their attribute definitions and default texts. Static operations only.
class BehaviorReader {
public:
  static std::shared_ptr<Behavior> readBehavior(const pugi::xml_node& xml);
  static std::shared_ptr<Attribute> readAttribute(const pugi::xml_node& xml, bool isEvent);
};

}  // namespace orlinth
