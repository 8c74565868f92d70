/*
 * Keeps one owner's behaviours in two structures: a list in attach order, walked to start scripts
 * and deliver messages, and a map by name, used for single lookups. Messages go to the script's
 * member of that name and fall back to forwardMessage when there is none or it throws. Script code
 * can destroy the manager while it runs, so the loops hold what they still use and test destroyed_
 * after each script.
 */
#include "orlinth/behavior/BehaviorManager.h"

#include "orlinth/behavior/NameCheck.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/behavior/ScriptMembers.h"
#include "runtime/ScriptError.h"
#include "runtime/Trace.h"

namespace orlinth {

namespace {
rt::Args argsOf(const rt::ListPtr& l) {
  return l ? rt::Args(l->items.data(), l->items.size()) : rt::Args();
}
}  // namespace

void BehaviorManager::destroy() {
  // Scripts point back at their behaviours; dropping the scripts here breaks that cycle.
  for (auto& b : behaviors_)
    if (b) b->script.reset();
  behaviors_.clear();
  cache_.clear();
  // From here on add ignores its argument, find gives null, and a call or initScripts loop further
  // up the stack returns at its next test of this flag.
  destroyed_ = true;
}

void BehaviorManager::add(BehaviorPtr b) {
  if (destroyed_ || !b) return;
  // The map takes its copy before the move below empties b. With two behaviours named "Walk" the
  // list holds both and the map only the later, so call reaches both while enableBehavior and
  // call2 reach the later one alone.
  cache_[b->name] = b;
  behaviors_.push_back(std::move(b));
}

BehaviorPtr BehaviorManager::find(std::string_view name) const {
  if (destroyed_) return nullptr;
  auto it = cache_.find(std::string(name));
  return it == cache_.end() ? nullptr : it->second;
}

bool BehaviorManager::hasBehavior(std::string_view name) const { return find(name) != nullptr; }

void BehaviorManager::enableBehavior(std::string_view name) {
  BehaviorPtr b = find(name);
  if (!b) return;
  // The local copy keeps the script alive if its init destroys this manager, since destroy resets
  // b->script.
  if (auto s = b->script; s && !s->scriptInit) {
    try {
      s->init();
      // Set only once init has returned. After a ScriptError the flag is not set here, so the next
      // enableBehavior tries init again, yet the behaviour is still enabled below.
      s->scriptInit = true;
    } catch (const rt::ScriptError& e) {
      rt::trace("Error in when created for behavior: " + b->name);
      rt::trace(e.text());
    }
  }
  b->enabled = true;
}

void BehaviorManager::disableBehavior(std::string_view name) {
  if (BehaviorPtr b = find(name)) b->enabled = false;
}

bool BehaviorManager::isBehaviorEnabled(std::string_view name) const {
  BehaviorPtr b = find(name);
  return b && b->enabled;
}

void BehaviorManager::initScripts() {
  // The count is fixed at the start, so a behaviour that an init adds is not started by this loop:
  // with 3 present and a fourth added, only indexes 0 to 2 run. The second test in the loop covers
  // a list that has shrunk.
  size_t n = behaviors_.size();
  for (size_t i = 0; i < n && i < behaviors_.size(); ++i) {
    BehaviorPtr b = behaviors_[i];  // held: a script may destroy this manager from its init
    b->initScript(!b->enabled);
    if (destroyed_) return;
  }
}

rt::Value BehaviorManager::getAttribute(std::string_view behaviorName, std::string_view attributeName) {
  BehaviorPtr b = find(behaviorName);
  if (!b || !b->script) {
    rt::trace("Warning: Behavior does not exist - " + std::string(behaviorName));
    return {};
  }
  return getScriptMember(*b->script, b->script->toInternalName(std::string(attributeName)));
}

void BehaviorManager::setAttribute(std::string_view behaviorName, std::string_view attributeName,
                                   const rt::Value& value) {
  BehaviorPtr b = find(behaviorName);
  if (!b || !b->script) {
    rt::trace("Warning: Behavior does not exist - " + std::string(behaviorName));
    return;
  }
  ScriptPtr s = b->script;
  setScriptMember(*s, attributeName, value);
  // The listeners run after the member is written, so one that reads the member sees the new
  // value. They are looked up under attributeName exactly as given.
  s->propertyChanged(std::string(attributeName), value);
}

rt::Value BehaviorManager::call(rt::Name message, rt::Args args) {
  if (destroyed_) return {};
  rt::Value result;
  bool answered = false;
  size_t n = behaviors_.size();
  for (size_t i = 0; i < n && i < behaviors_.size(); ++i) {
    // The raw pointer is read only before the handler runs; afterwards the loop touches just s,
    // because the handler may have emptied the list.
    Behavior* b = behaviors_[i].get();
    if (!b->enabled || !b->script) continue;
    ScriptPtr s = b->script;  // held while its handler runs
    try {
      bool found;
      rt::Value r = callScriptMember(*s, message, args, found);
      // A later answer replaces an earlier one, even with null: handlers returning 1 and then null
      // give null. A behaviour without the member leaves result alone.
      if (found) result = std::move(r), answered = true;
      else s->forwardMessage(message.str());
    } catch (const rt::ScriptError&) {
      s->forwardMessage(message.str());
    }
    if (destroyed_) return result;  // a handler destroyed the owner: the remaining behaviours are gone
  }
  if (!answered) names::checkMessage(message);
  return result;
}

rt::Value BehaviorManager::call(rt::Name message, const rt::ListPtr& args) { return call(message, argsOf(args)); }

rt::Value BehaviorManager::call2(std::string_view behaviorName, rt::Name message, rt::Args args) {
  BehaviorPtr b = find(behaviorName);
  // Only an unknown name is checked here; a disabled behaviour or one without a script gives null
  // without a trace.
  if (!b) names::checkBehavior(behaviorName);
  if (!b || !b->enabled || !b->script) return {};
  ScriptPtr s = b->script;
  try {
    bool found;
    rt::Value r = callScriptMember(*s, message, args, found);
    if (found) return r;
    names::checkMessage(message);
    s->forwardMessage(message.str());
  } catch (const rt::ScriptError&) {
    s->forwardMessage(message.str());
  }
  return {};
}

rt::Value BehaviorManager::call2(std::string_view behaviorName, rt::Name message, const rt::ListPtr& args) {
  return call2(behaviorName, message, argsOf(args));
}

RT_REGISTER {
  rt::ClassBuilder<BehaviorManager>(BehaviorManager::CLASS_NAME)
      .method("destroy", &BehaviorManager::destroy)
      .rawMethod("add", [](BehaviorManager& m, rt::Args a) {
        // A call by name may leave out arguments: a missing behaviour is passed as null, which add
        // ignores, and in the entries below a missing name is read as empty text and a missing
        // list as no arguments.
        m.add(a.empty() ? nullptr : a[0].as<Behavior>());
        return rt::Value();
      })
      .rawMethod("hasBehavior", [](BehaviorManager& m, rt::Args a) {
        return rt::Value(m.hasBehavior(a.empty() ? "" : a[0].toString()));
      })
      .rawMethod("enableBehavior", [](BehaviorManager& m, rt::Args a) {
        if (!a.empty()) m.enableBehavior(a[0].toString());
        return rt::Value();
      })
      .rawMethod("disableBehavior", [](BehaviorManager& m, rt::Args a) {
        if (!a.empty()) m.disableBehavior(a[0].toString());
        return rt::Value();
      })
      .rawMethod("isBehaviorEnabled", [](BehaviorManager& m, rt::Args a) {
        return rt::Value(m.isBehaviorEnabled(a.empty() ? "" : a[0].toString()));
      })
      .method("initScripts", &BehaviorManager::initScripts)
      .rawMethod("getAttribute", [](BehaviorManager& m, rt::Args a) {
        return m.getAttribute(a.size() > 0 ? a[0].toString() : "", a.size() > 1 ? a[1].toString() : "");
      })
      .rawMethod("setAttribute", [](BehaviorManager& m, rt::Args a) {
        m.setAttribute(a.size() > 0 ? a[0].toString() : "", a.size() > 1 ? a[1].toString() : "",
                       a.size() > 2 ? a[2] : rt::Value());
        return rt::Value();
      })
      .rawMethod("call", [](BehaviorManager& m, rt::Args a) {
        return m.call(rt::Name(a.size() > 0 ? a[0].toString() : ""), a.size() > 1 ? a[1].asList() : nullptr);
      })
      .rawMethod("call2", [](BehaviorManager& m, rt::Args a) {
        return m.call2(a.size() > 0 ? a[0].toString() : "", rt::Name(a.size() > 1 ? a[1].toString() : ""),
                       a.size() > 2 ? a[2].asList() : nullptr);
      });
}

}  // namespace orlinth
