#pragma once
// "ship shield": the shield bubble that the Shield and Offensive Shield accessories raise around the player ship.
// Follows the ship within limits by ship type, takes the hits of enemy shots and explosions off its life (EMP hits
// pass), and breaks when its life is spent, ending "Shield UP"; the offensive one offers its damage to enemies.
#include <memory>
#include <vector>

#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_294_294_shipshield : public orlinth::ActorScriptOf<Design_294_294_shipshield> {
public:
  static constexpr const char* NAME = "ship shield";
  static constexpr int BEHAVIOR_ID = 20294;

  double _life, _damage;
  bool _OffensiveShield;

  // The shield's box and position limits for a ship type and stance.
  struct Fit {
    bool box = false;
    double x = 0, y = 0, w = 0, h = 0;
    bool limits = false, raised = false;  // raised: limits -16 .. W-32 and -16 .. H-48, else 0 .. W-32, 0 .. H-32
  };
  static Fit fitOf(const std::string& shipType, const std::string& knightMode);

  void init() override;
  ORLINTH_EVENT(shieldDOWN);
  ORLINTH_EVENT(update_collisions);

private:
  void follow();
  void hit(const orlinth::ActorPtr& other, const char* kindKey);
  void shapeAs(const Fit& fit);
  // The actors whose hit has been counted, so that a contact lasting several steps costs once.
  std::vector<std::weak_ptr<orlinth::Actor>> counted_;
};

}  // namespace scripts
