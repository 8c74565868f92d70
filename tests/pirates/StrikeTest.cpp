// The emergency-call strike touching pirate ships: the first contact sends the ship away through its "Hyper Jump
// Effect" without a kill reward; a shot that counted first in the same window keeps it on the board.
#include <string>
#include <vector>

#include "../support/PirateBoard.h"
#include "orlinth/behavior/Behavior.h"

using orlinth::ActorPtr;
using orlinth::Script;
namespace ids = scripts::ids;

namespace {

// Stands in for "Hyper Jump Effect": records what it is told and, told to jump, takes the actor off the board
// after its end time, as the effect does.
struct JumpSpy : orlinth::ActorScript {
  JumpSpy(ActorPtr a, std::vector<std::string>* log) : ActorScript(std::move(a)), log(log) {}
  void forwardMessage(const std::string& m) override {
    log->push_back(m);
    if (m != "_customEvent_HyperJump") return;
    ActorPtr self = actor;
    Script::runLater(120, rt::Value(rt::fn([self](rt::Args) {
                       if (self->isAlive()) Script::recycleActor(self);
                     })),
                     actor);
  }
  std::vector<std::string>* log;
};

struct Strike : PirateBoard {
  std::vector<std::string> said;
  ActorPtr withJump(ActorPtr a) {
    auto b = std::make_shared<orlinth::Behavior>(a->self(), engine.get(), 35, "Hyper Jump Effect",
                                                 orlinth::ActorScript::CLASS_NAME, true, false,
                                                 orlinth::AttributeMap{}, "actor", false);
    a->addBehavior(b);
    b->script = std::make_shared<JumpSpy>(a, &said);
    return a;
  }
  // A strike that comes onto (x, y) from one tile to the left: actors in simple collision meet when one moves.
  ActorPtr strikeAt(double x, double y) {
    ActorPtr s = Script::createRecycledActorOnLayer(Script::getActorType(ids::EmergencyCallStrike), x - 32, y, 1, "front");
    if (s) s->moveTo(x, y, 0.05, platform::tween::Linear::easeNone);
    return s;
  }
};

}  // namespace

TEST_F(Strike, APirateTouchedByTheStrikeJumpsAwayOnceWithoutReward) {
  Script::setGameAttribute("COMBO", 3);
  Script::setGameAttribute("ship_is_updating", true);  // the player's action: the hit counters stay as they are
  ActorPtr a = withJump(place(k32, 96, 64));
  Pirate& p = pirate(a);
  p._Life = 2;
  ActorPtr strike = strikeAt(96, 64);
  ASSERT_TRUE(strike);
  steps(8);  // the contact is reported on every step of the overlap
  EXPECT_EQ(said, std::vector<std::string>{"_customEvent_HyperJump"});
  EXPECT_EQ(p._Life, 2) << "the strike does no damage";
  steps(12);
  EXPECT_FALSE(a->isAlive()) << "the ship left the board";
  EXPECT_EQ(Script::getGameAttribute("COMBO").toFloat(), 3) << "no kill reward";
}

TEST_F(Strike, AShotCountedFirstKeepsThePirateOnTheBoard) {
  Script::setGameAttribute("ship_is_updating", true);
  ActorPtr a = withJump(place(k32, 160, 64));
  pirate(a)._onlyhitonce = 1;  // a shot hit it in this window
  strikeAt(160, 64);
  steps(18);
  EXPECT_TRUE(said.empty());
  EXPECT_TRUE(a->isAlive());
}

// The strike also takes the ship's shield away. "Shield UP" goes with it: left true, it would keep every enemy
// shot off the ship and refuse a new shield for the rest of the combat, with no shield on the board.
TEST_F(Strike, AShieldTouchedByTheStrikeGoesAndAnotherCanBeRaised) {
  constexpr int ShieldBubble = 191;
  ActorPtr ship;
  scripts::forLiveMembers(ids::PlayerGroup, [&](const ActorPtr& s) { ship = s; });
  ASSERT_TRUE(ship);
  const double x = ship->getX(), y = ship->getY();
  Script::setGameAttribute("ship_X", x);
  Script::setGameAttribute("ship_Y", y);
  Script::setGameAttribute("Shield UP", true);
  ActorPtr shield = Script::createRecycledActorOnLayer(Script::getActorType(ShieldBubble), x, y, 1, "front");
  ASSERT_TRUE(shield);
  steps(2);
  strikeAt(x, y);
  steps(8);
  EXPECT_TRUE(shield->isAlive()) << "it goes 510 ms after the contact";
  steps(52);
  EXPECT_FALSE(shield->isAlive());
  EXPECT_FALSE(Script::getGameAttribute("Shield UP").toBool());
  Script::setGameAttribute("jumped", true);
  Script::setGameAttribute("Accessorie Type", "Shield");
  ship->say("ship properties", rt::Name("_customEvent_Activate_Accessorie"), {});
  int shields = 0;
  for (const auto& s : Script::getActorsOfType(Script::getActorType(ShieldBubble)))
    if (s->isAlive()) ++shields;
  EXPECT_EQ(shields, 1) << "a new shield is raised";
  EXPECT_TRUE(Script::getGameAttribute("Shield UP").toBool());
}
