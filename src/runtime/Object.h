#pragma once
// Object: the base of every engine and script object that a Value can reference.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Name.h"
#include "runtime/Value.h"

namespace rt {

class ClassInfo;

class Object : public std::enable_shared_from_this<Object> {
public:
  virtual ~Object() = default;
  // The registered class, or null for unregistered objects.
  virtual const ClassInfo* classInfo() const { return nullptr; }
  // Objects that are recycled bump their generation so that old references can tell they are stale.
  virtual uint32_t generation() const { return 0; }
  virtual std::string toString() const;

  // Dynamic access through the class registry; unknown members throw ScriptError.
  Value getField(Name name) const;
  void setField(Name name, const Value& v);
  bool hasField(Name name) const;
  bool hasMethod(Name name) const;
  Value callMethod(Name name, Args args);
};

}  // namespace rt
