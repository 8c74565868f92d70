/*
 * Answers name checks from two sets built out of the script classes in the registry, and traces an
 * unknown name once. The sets are rebuilt when the registry's epoch has moved on; the record of
 * traced names is separate and survives a rebuild.
 */
#include "orlinth/behavior/NameCheck.h"

#include <unordered_set>

#include "orlinth/behavior/Script.h"
#include "orlinth/behavior/ScriptDeclaration.h"
#include "runtime/Registry.h"
#include "runtime/Trace.h"

namespace orlinth::names {

namespace {

struct Tables {
  uint64_t epoch = 0;
  std::unordered_set<rt::Name> messages;
  std::unordered_set<std::string> behaviors;
};

const Tables& tables() {
  static Tables t;
  const uint64_t now = rt::Registry::epoch();
  // While the epoch is unchanged, a check costs only a set lookup; a class registered later
  // changes it and forces a full rebuild.
  if (t.epoch == now) return t;
  t.messages.clear();
  t.behaviors.clear();
  for (const rt::ClassInfo* c : rt::Registry::instance().subclassesOf(Script::CLASS_NAME)) {
    for (rt::Name n : c->methodNames()) t.messages.insert(n);
    if (const ScriptDeclaration* d = ScriptDeclaration::of(c)) t.behaviors.insert(d->displayName);
  }
  t.epoch = rt::Registry::epoch();  // listing the members may flatten tables, not add members
  return t;
}

struct Traced {
  std::unordered_set<rt::Name> messages;
  std::unordered_set<std::string> behaviors;
};
Traced& traced() {
  static Traced t;
  return t;
}

}  // namespace

bool messageAnswered(rt::Name message) { return tables().messages.count(message) > 0; }

bool behaviorDeclared(std::string_view behaviorName) {
  return tables().behaviors.count(std::string(behaviorName)) > 0;
}

void checkMessage(rt::Name message) {
  // The lookup comes first, so only unanswered names enter the traced set; insert reports false
  // for a name already there, which silences repeats.
  if (messageAnswered(message) || !traced().messages.insert(message).second) return;
  rt::trace("Warning: nothing answers message - " + message.str());
}

void checkBehavior(std::string_view behaviorName) {
  if (behaviorDeclared(behaviorName) || !traced().behaviors.emplace(behaviorName).second) return;
  rt::trace("Warning: no behaviour is named - " + std::string(behaviorName));
}

void resetTraced() {
  traced().messages.clear();
  traced().behaviors.clear();
}

}  // namespace orlinth::names
