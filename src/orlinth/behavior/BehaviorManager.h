#pragma once
// BehaviorManager: the behaviours attached to one owner (the scene, or one actor), in attach order and by display
// name; starts their scripts, enables and disables them, reads and writes their members and delivers messages.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "orlinth/behavior/Behavior.h"
#include "runtime/Name.h"
#include "runtime/Value.h"

namespace orlinth {

class BehaviorManager : public rt::Registered<BehaviorManager> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.behavior.BehaviorManager";

  BehaviorManager() = default;
  ~BehaviorManager() override { destroy(); }

  // Drops every behaviour; the manager holds none afterwards.
  void destroy();
  bool destroyed() const { return destroyed_; }
  // Stores the behaviour by name (a later one of the same name wins there) and appends it to the list.
  void add(BehaviorPtr b);
  bool hasBehavior(std::string_view name) const;
  // Starts the script if it never completed init, then enables the behaviour.
  void enableBehavior(std::string_view name);
  void disableBehavior(std::string_view name);
  bool isBehaviorEnabled(std::string_view name) const;
  // Creates the scripts of the behaviours present now, in order; disabled ones are created but not started.
  void initScripts();
  // The script member (display names translated); traces a warning and gives null for a missing behaviour.
  rt::Value getAttribute(std::string_view behaviorName, std::string_view attributeName);
  // Sets the member named exactly so, then tells the script's property-change listeners.
  void setAttribute(std::string_view behaviorName, std::string_view attributeName, const rt::Value& value);
  // Delivers a message to every enabled behaviour; the result of the last method that ran, or null.
  rt::Value call(rt::Name message, rt::Args args = {});
  rt::Value call(rt::Name message, const rt::ListPtr& args);
  // Delivers a message to the one named behaviour; null when it is missing or disabled.
  rt::Value call2(std::string_view behaviorName, rt::Name message, rt::Args args = {});
  rt::Value call2(std::string_view behaviorName, rt::Name message, const rt::ListPtr& args);

  const std::vector<BehaviorPtr>& behaviors() const { return behaviors_; }
  BehaviorPtr find(std::string_view name) const;

private:
  std::vector<BehaviorPtr> behaviors_;
  std::unordered_map<std::string, BehaviorPtr> cache_;
  bool destroyed_ = false;
};

using BehaviorManagerPtr = std::shared_ptr<BehaviorManager>;

}  // namespace orlinth
