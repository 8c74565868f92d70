#pragma once
// BehaviorInstance: one behaviour attachment as read from a scene or an actor type; owns its attribute values.
#include <cstdint>

#include "runtime/Registry.h"
#include "runtime/Value.h"

namespace orlinth {

class BehaviorInstance : public rt::Registered<BehaviorInstance> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.behavior.BehaviorInstance";

  BehaviorInstance(int32_t behaviorID, rt::MapPtr values)
      : behaviorID(behaviorID), values(values ? std::move(values) : rt::newMap()) {}

  int32_t behaviorID;
  rt::MapPtr values;  // attribute key (the attribute id as text) to the stored value, as a rule text
  bool enabled = true;
};

}  // namespace orlinth
