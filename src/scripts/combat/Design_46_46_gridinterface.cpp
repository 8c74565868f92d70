/*
 * Makes a board tile work as a button that moves the player's ship to it. Drawing frames price the
 * move from the ship's distance and engines, then show it through animation, opacity and labels;
 * pointer states drive hovering and the press. A press lands an arriving ship, teleports it, or
 * pays energy, moves it and ends the turn, which arms the enemies' damage flags. The price must be
 * worked out before the look or the press, since both read _EnergyMoveCost. Tiles share the game
 * attributes, and an EventType other than "null" suspends nearly all of this.
 */
#include "scripts/combat/Design_46_46_gridinterface.h"

#include <cmath>

#include "app/TextUtils.h"
#include "orlinth/Engine.h"
#include "orlinth/graphics/G.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/actor/Group.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/actionbar/ActionBar.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/bosses/ActorEvents_708.h"
#include "scripts/bosses/ActorEvents_726.h"
#include "scripts/combat/CombatIds.h"
#include "scripts/effects/Design_35_35_HyperJumpEffect.h"
#include "scripts/pirates/Design_43_43_PiratesShips.h"
#include "scripts/ship/Design_43_43_shipproperties.h"
#include "scripts/behaviours/Design_111_111_Label.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_46_46_gridinterface;

namespace {

// Raised ships stand 16 pixels above their cell.
bool raisedShip() {
  const std::string type = ga::text(ga::ShipType);
  return type == "dagger" || type == "staff" || type == "sword" || (type == "knight" && ga::textIs(ga::KnightMode, "sword"));
}
// Subtracted when the ship is put on a cell and added back when its cell is read. Both sides must
// agree, or the ship never compares equal to its own tile: a dagger on the cell at y 256 stands at
// 240, and 240 + 16 gives 256 again.
double raise() { return raisedShip() ? 16 : 0; }
std::string look(const char* state) { return std::string(state) + " " + ga::text(ga::ShipType); }
// Energy that is not a number counts as too little, so even a cost of 0 is refused then.
bool enoughEnergy(double cost) { return ga::isNumber(ga::ShipEnergy) && ga::number(ga::ShipEnergy) >= cost; }

}  // namespace

void Self::init() {
  if (!actor) return;
  actor->setAnimation(look("idle"));
  // For the first 1500 ms a release on the tile only sounds the alert. This member is separate
  // from ga::Jumped, which tells whether the ship has landed on the board.
  runLater(1500, whileAlive(this, [this] { put(_JUMPED, "_JUMPED", true); }), actor);
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) { mouseState(mouseStateOf(a)); }));
  addWhenDrawingListener(actor, whileEnabled(this, [this](rt::Args a) {
                           frame(a.empty() ? nullptr : a[0].as<orlinth::G>().get());
                         }));
}

// Turns raw pointer states into enter, exit and press. A later state that arrives while the tile
// is not marked as hovered is handled as Entered, so a release without a preceding hover only
// enters the tile and does not press it.
void Self::mouseState(MouseState state) {
  // An action-bar button standing over the tile takes the pointer: the tile is left while the pointer is on the
  // button and entered again when it comes off it, so a click on the button never reaches the board.
  if (onActor(state) && bar::pointerOnButton()) state = mouseOver_ ? MouseState::Left : MouseState::Outside;
  else if (state > MouseState::Entered && !mouseOver_) state = MouseState::Entered;
  // Settled before the handlers below and kept up even when they return early for a pause or an
  // event; the pricing and the tile's look read it later.
  if (onActor(state) && state <= MouseState::Released) mouseOver_ = true;
  else if (state == MouseState::Left || state == MouseState::Outside) mouseOver_ = false;
  if (state == MouseState::Entered) mouseEnter();
  if (state == MouseState::Left) mouseExit();
  if (state != MouseState::Released) return;
  if (ga::isTrue(ga::SHIPISDEAD)) return;
  if (_JUMPED) _customEvent_PressTile();
  else Script::playSoundOnChannel(Script::getSound(ids::AlertSound), 6);
}

namespace {

// Every live danger sensor back to its calm look.
void calmDangerSensors() {
  forLiveOfType(ids::DangerSensor, [](const ActorPtr& d) { d->setCurrentFrame(0); });
}

// Captures nothing, so the delayed call touches only the shared DANGER attribute and needs no tile
// or ship.
rt::Value lowerDanger() {
  return rt::Value(rt::fn([](rt::Args) { ga::set(ga::DANGER, false); }));
}

// A hull of exactly 0 still counts as up; only a negative or non-numeric value counts as down.
bool hullUp() { return ga::isNumber(ga::ShipHull) && ga::number(ga::ShipHull) >= 0; }

// The start of the path line above the ship's top-left corner, and its width, by ship type and knight stance.
struct PathStart {
  double dy, width;
};
bool pathStart(PathStart& out) {
  const std::string type = ga::text(ga::ShipType);
  const bool knight = type == "knight";
  if (type == "balista") out = {7, 12};
  else if (type == "dagger") out = {32, 10};
  else if (type == "hammer") out = {11, 26};
  else if (type == "staff") out = {32, 12};
  else if ((knight && ga::textIs(ga::KnightMode, "shield")) || type == "shield") out = {12, 25};
  else if ((knight && ga::textIs(ga::KnightMode, "sword")) || type == "sword") out = {31, 12};
  else return false;
  return true;
}

}  // namespace

void Self::mouseEnter() {
  if (gamePaused() || !actor || !ga::textIs(ga::EventType, "null")) return;
  Script::playSoundOnChannel(Script::getSound(ids::HoverSound), 5);
  actor->growTo(1.1, 1.1, 0.15, platform::tween::Expo::easeOut);
  // Publishes the hovered tile's position in the shared attributes; drawToolTips writes it again
  // while the pointer stays.
  ga::setNumber(ga::ActualTileX, actor->getX());
  ga::setNumber(ga::ActualTileY, actor->getY());
  calmDangerSensors();
  runLater(50, lowerDanger(), actor);
}

void Self::mouseExit() {
  if (gamePaused() || !actor || !ga::textIs(ga::EventType, "null")) return;
  actor->growTo(1, 1, 0.1, platform::tween::Expo::easeOut);
  runLater(150, lowerDanger(), actor);
  calmDangerSensors();
}

void Self::frame(orlinth::G* g) {
  if (gamePaused() || !actor) return;
  if (ga::textIs(ga::EventType, "null")) {
    // Runs on each unpaused frame without an event and comes first, because the look chosen below
    // depends on the cost. The flag then flips, so the look itself is renewed only on every second
    // such frame.
    _customEvent_EnergyCost();
    put(_Drawing, "_Drawing", !_Drawing);
    if (_Drawing) {
      if (hullUp()) _customEvent_UpdateTile();
      else actor->setAnimation(look("idle"));
    }
  }
  if (g && actor->isMouseOver() && !bar::pointerOnButton()) drawToolTips(*g);
}

void Self::drawToolTips(orlinth::G& g) {
  const double x = actor->getX(), y = actor->getY();
  const double cx = x + actor->getWidth() / 2, cy = y + actor->getHeight() / 2;
  ga::setNumber(ga::ActualTileX, x);
  ga::setNumber(ga::ActualTileY, y);
  g.translateToScreen();
  Script::setDrawingLayer(1, "interface_back");
  const bool noEvent = ga::textIs(ga::EventType, "null");
  PathStart start{};
  // All tests must hold before the path line shows: the move is affordable, the ship is idle and
  // landed, and this is not its own tile. pathStart comes last, so it is asked only once the
  // others have passed.
  if (enoughEnergy(_EnergyMoveCost) && !ga::isTrue(ga::ShipIsUpdating) && hullUp() && noEvent &&
      !ga::isTrue(ga::TeleportUP) && ga::isTrue(ga::Jumped) && !_ShiponTile && pathStart(start)) {
    // A dagger at (224, 240) starts its line at (240, 272) and ends it at the tile's centre.
    put(_XColisionLine, "_XColisionLine", ga::number(ga::ShipX) + 16);
    put(_YColisionLine, "_YColisionLine", ga::number(ga::ShipY) + start.dy);
    g.strokeSize = static_cast<int>(start.width);
    g.strokeColor = 0xFFFFFF;
    g.alpha = 0.05;
    g.drawLine(_XColisionLine, _YColisionLine, cx, cy);
    // The labels below use the same G, so the line's width and its faint alpha of 0.05 must not
    // carry over to them.
    g.strokeSize = 0;
    g.alpha = 1;
  }
  Script::setDrawingLayer(1, "interface_front");
  const auto tooltip = Script::getFont(ids::TooltipFont);
  const auto width = [](const std::string& t, const orlinth::FontPtr& f) {
    return f ? app::TextUtils::getTextWidth(t, *f) : 0.0;
  };
  const auto centred = [&](const char* text, double ty) {
    g.setFont(tooltip);
    g.drawString(text, cx - width(text, tooltip) / 2, ty);
  };
  const double h = fontHeight(tooltip);
  if (!ga::isTrue(ga::TeleportUP) && ga::isTrue(ga::Jumped)) {
    if (noEvent) {
      // The font tells the two cases apart: the action bar font for a move the ship can pay, the
      // tooltip font for one it cannot. The label appears in both.
      const auto font = enoughEnergy(_EnergyMoveCost) ? Script::getFont(ids::ActionBarFont) : tooltip;
      g.setFont(font);
      if (!ga::isTrue(ga::NoToolTip) && hullUp() && !_ShiponTile) {
        // EnergyCost is shared by the tiles, yet it holds this tile's cost here because frame()
        // has just run _customEvent_EnergyCost for it. Drawing the label from elsewhere could show
        // another tile's price.
        const std::string label = "[MOVE-" + ga::get(ga::EnergyCost).toString() + "]";
        const double w = width(label, g.font), lh = fontHeight(g.font);
        g.strokeSize = 0;
        g.alpha = 0.9;
        // The label grows leftwards with its text: the text runs from x + 35 - w to x + 35, and
        // the box from x + 32 - w to x + 36, leaving 3 pixels on the left and 1 on the right.
        g.fillRoundRect(x + 32 - w, cy - (lh + 12), w + 4, lh - 2, 7);
        g.alpha = 1;
        g.drawString(label, x + 35 - w, y + 1 - lh);
      }
      // With both dashes on, only the piercing label shows.
      if (ga::isTrue(ga::PiercingDashUP)) centred("[PIERCING]", y - 2);
      else if (ga::isTrue(ga::DashUP)) centred("[DASH]", y + h);
    }
  } else if (ga::isTrue(ga::TeleportUP) && noEvent) {
    centred("[JUMP]", y + h);
  }
  if (ga::isTrue(ga::AdvancedJumpLanding) && !ga::isTrue(ga::Jumped)) centred("[LAND]", y + h / 2);
}

// Tries three cases in order: landing while Jumped is down, then teleport, then a paid move. The
// first two return early, so neither takes energy nor ends the turn.
void Self::_customEvent_PressTile() {
  if (gamePaused() || !actor) return;
  if (!ga::textIs(ga::EventType, "null")) return;
  const double tx = actor->getX(), ty = actor->getY();
  if (!ga::isTrue(ga::Jumped)) {
    if (!ga::isTrue(ga::AdvancedJumpLanding)) return;
    forLiveMembers(ids::PlayerGroup, [&](const ActorPtr& s) {
      s->setLocation(tx, ty - raise());
      s->enableActorDrawing();
      s->say(Design_35_35_HyperJumpEffect::NAME, Design_35_35_HyperJumpEffect::HyperJumpInEffect, {});
    });
    // Jumped goes up only after the ship has been placed. From then on tiles price their moves and
    // presses reach the teleport and move branches.
    runLater(10, rt::Value(rt::fn([](rt::Args) { ga::set(ga::Jumped, true); })), actor);
    return;
  }
  ga::set(ga::EventName, "null");
  if (ga::isTrue(ga::TeleportUP)) {
    forLiveMembers(ids::PlayerGroup, [&](const ActorPtr& s) {
      s->say(Design_35_35_HyperJumpEffect::NAME, Design_35_35_HyperJumpEffect::HyperJumpOutEffect, {});
      const double t =
          ga::finite(Script::asNumber(s->getValue(orlinth::field<&Design_35_35_HyperJumpEffect::_TransitionTime>)));
      // The delayed call holds the ship weakly, so waiting for the jump-out effect does not keep a
      // removed ship alive. The tile's position is copied for the same wait.
      std::weak_ptr<orlinth::Actor> ship = s;
      runLater(t * 1000, rt::Value(rt::fn([ship, tx, ty](rt::Args) {
                 // Lowered before the ship is looked up, so the board leaves teleport mode even if
                 // the ship is gone by then.
                 ga::set(ga::TeleportUP, false);
                 ActorPtr s = ship.lock();
                 if (!s) return;
                 s->setLocation(tx, ty - raise());
                 s->setAnimation("idle");
                 s->say(Design_35_35_HyperJumpEffect::NAME, Design_35_35_HyperJumpEffect::HyperJumpInEffect, {});
               })),
               actor);
    });
    return;
  }
  forLiveMembers(ids::PlayerGroup, [&](const ActorPtr& s) {
    put(_XofPlayer, "_XofPlayer", s->getX());
    put(_YofPlayer, "_YofPlayer", s->getY() + raise());
    // Compared in cell coordinates, with the raise added back; pressing the ship's own tile does
    // nothing and costs nothing.
    if (tx == _XofPlayer && ty == _YofPlayer) return;
    // One press never starts two turn steps: the step's flag turns away presses until it ends.
    if (ga::isTrue(ga::ShipIsUpdating)) return;
    if (!enoughEnergy(_EnergyMoveCost)) {
      _customEvent_low_energy();
      return;
    }
    _customEvent_ClickedEffect();
    Script::playSoundOnChannel(Script::getSound(ids::MoveSound), 10);
    s->moveTo(tx, ty - raise(), ga::stepTime(), platform::tween::Expo::easeOut);
    // Paid before the turn ends, because _customEvent_EndTurn redraws this tile from the energy
    // that is left.
    ga::setNumber(ga::ShipEnergy, ga::number(ga::ShipEnergy) - _EnergyMoveCost);
    _customEvent_EndTurn();
  });
}

// Stays silent once the hull is down. Otherwise the alert sounds first, so it is heard even when
// no label can be created; the label then rises from y 320 to 280 in half a second.
void Self::_customEvent_low_energy() {
  if (!ga::isNumber(ga::ShipHull) || ga::number(ga::ShipHull) < 0) return;
  Script::playSoundOnChannel(Script::getSound(ids::AlertSound), 6);
  ActorPtr label = Script::createRecycledActorOnLayer(Script::getActorType(ids::EnergyNoticeLabel), 365, 320, 1,
                                                      "interface_front");
  if (!label) return;
  const rt::Value args[] = {rt::Value("[LOW ENERGY]")};
  label->say(Design_111_111_Label::NAME, Design_111_111_Label::SetLabelText, rt::Args(args, 1));
  label->moveTo(365, 280, 0.5, platform::tween::Expo::easeOut);
}

void Self::_customEvent_EnergyCost() {
  if (gamePaused() || !actor) return;
  if (!ga::textIs(ga::EventType, "null") || !ga::isTrue(ga::Jumped) || ga::isTrue(ga::TeleportUP)) return;
  forLiveMembers(ids::PlayerGroup, [&](const ActorPtr& s) {
    put(_XofPlayer, "_XofPlayer", s->getX());
    put(_YofPlayer, "_YofPlayer", s->getY() + raise());
    put(_ShiponTile, "_ShiponTile", actor->getX() == _XofPlayer && actor->getY() == _YofPlayer);
    // The ship's own tile keeps its earlier cost and writes nothing shared, so callers must look
    // at _ShiponTile before using the price.
    if (_ShiponTile) return;
    const double dx = std::fabs(s->getX() - actor->getX());
    const double dy = std::fabs(s->getY() + raise() - actor->getY());
    // The larger axis counts, so a diagonal step is as long as a straight one, and 0.03125 is 1/32
    // for cells of 32 pixels. A ship 96 pixels across and 64 down is 96 / 32 = 3 tiles away; with
    // 2 engines the cost is 1.5 rounded up to 2.
    const double d = std::max(dx, dy) * 0.03125;
    // Every tile runs this, so only the hovered one may publish its distance; otherwise the last
    // tile drawn would overwrite it.
    if (mouseOver_) ga::setNumber(ga::LargerTileDist, d);
    put(_LargerTileDistLOCAL, "_LargerTileDistLOCAL", d);
    // Engines of 0 or missing count as 1, so a move's cost never divides by zero.
    double engines = ga::number(ga::ShipEngines);
    // Written as a negated comparison so that NaN, which fails every ordering test, also becomes
    // 1.
    if (!(engines >= 1)) engines = 1;
    put(_EnergyMoveCost, "_EnergyMoveCost", std::ceil(d / engines));
    ga::setNumber(ga::EnergyCost, _EnergyMoveCost);
  });
}

void Self::_customEvent_UpdateTile() {
  if (!actor || !ga::textIs(ga::EventType, "null")) return;
  // During landing or teleport no move cost applies, so tiles show as targets whatever the energy.
  const bool pending = !ga::isTrue(ga::Jumped) || ga::isTrue(ga::TeleportUP);
  if (mouseOver_) {
    if (pending || enoughEnergy(_EnergyMoveCost)) {
      actor->setAnimation(look("focus"));
    } else {
      actor->setAnimation(look("idle"));
      actor->setAlpha(0.6);
    }
    return;
  }
  if (pending) {
    actor->setAnimation(look("move"));
  } else if (enoughEnergy(_EnergyMoveCost)) {
    // Dearer moves look fainter: cost 1 gives full opacity, 2 gives 0.5 and 4 gives 0.25, while
    // cost 5 would give 0.2 and is held at 0.25. The divisor is never below 1, which rules out
    // division by zero and opacity above 1.
    put(_OpacityMulti, "_OpacityMulti", _EnergyMoveCost >= 1 ? _EnergyMoveCost : 1.0);
    put(_SetOpacity, "_SetOpacity", 100 / _OpacityMulti);
    actor->setAlpha(_SetOpacity >= 25 ? _SetOpacity / 100 : 0.25);
    actor->setAnimation(look("move"));
  } else {
    actor->setAnimation(look("idle"));
    actor->setAlpha(0.6);
  }
}

// The 150 ms timer matches the 0.15 s shrink, so the tile starts to grow back as the shrink ends.
// It returns to 1.1, the hovered size, not to 1.
void Self::_customEvent_ClickedEffect() {
  if (!actor || !ga::textIs(ga::EventType, "null")) return;
  actor->setAnimation(look("focus"));
  actor->growTo(0.5, 0.5, 0.15, platform::tween::Expo::easeOut);
  runLater(150, whileAlive(this, [this] {
             if (!actor) return;
             _customEvent_UpdateTile();
             actor->growTo(1.1, 1.1, 0.1, platform::tween::Expo::easeOut);
           }),
           actor);
}

// Runs in three stages: the ship is told at once, the enemies' damage flags are armed after 30 ms,
// and the pressed tile is priced again after 530 ms.
void Self::_customEvent_EndTurn() {
  _customEvent_UpdateTile();
  forLiveMembers(ids::PlayerGroup, [](const ActorPtr& s) {
    s->say(Design_43_43_shipproperties::NAME, Design_43_43_shipproperties::ship_is_updating, {});
  });
  runLater(30, rt::Value(rt::fn([](rt::Args) {
             const auto arm = [](const ActorPtr& a, const orlinth::Field& damagePerTurn) {
               if (a->isAlive()) a->setValue(damagePerTurn, true);
             };
             // The boss's engines and batteries in the group carry their own gate, armed below.
             forLiveMembers(ids::EnemyShips, [&](const ActorPtr& a) {
               if (a->hasBehavior(Design_43_43_PiratesShips::NAME))
                 arm(a, orlinth::field<&Design_43_43_PiratesShips::_damageperturn>);
             });
             // Pairs each boss part with the field of its own script, since the two types keep the
             // flag in different classes. These actors are found by type, not through the group
             // loop above.
             for (const auto& [type, damagePerTurn] :
                  {std::pair{ids::BossEngine, orlinth::field<&ActorEvents_708::_damageperturn>},
                   std::pair{ids::BossBattery, orlinth::field<&ActorEvents_726::_damageperturn>}})
               for (const ActorPtr& a : Script::getActorsOfType(Script::getActorType(type)))
                 if (isLive(a)) arm(a, damagePerTurn);
           })),
           actor);
  // The pressed tile shows the cost from the ship's new position.
  runLater(530, whileAlive(this, [this] {
             _customEvent_EnergyCost();
             _customEvent_UpdateTile();
           }),
           actor);
}

// The names given to put() in the methods above refer to these attributes, so renaming one means
// changing both places. The cost starts at 1, so a tile not yet priced asks for one energy instead
// of moving the ship for nothing.
RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, "gridinterface")
      .attr("Energy Move Cost", &Self::_EnergyMoveCost, "number", 1.0)
      .attrAs("Larger Tile Dist LOCAL", "_LargerTileDistLOCAL", &Self::_LargerTileDistLOCAL, "number", 0.0)
      .attr("X of Player", &Self::_XofPlayer, "number", 0.0)
      .attr("Y of Player", &Self::_YofPlayer, "number", 0.0)
      .attr("Ship on Tile", &Self::_ShiponTile, "boolean", false)
      .attr("Opacity Multi", &Self::_OpacityMulti, "number", 0.0)
      .attr("Set Opacity", &Self::_SetOpacity, "number", 0.0)
      .attr("JUMPED", &Self::_JUMPED, "boolean", false)
      .attrAs("Drawing?", "_Drawing", &Self::_Drawing, "boolean", false)
      .attr("X Colision Line", &Self::_XColisionLine, "number", 0.0)
      .attr("Y Colision Line", &Self::_YColisionLine, "number", 0.0)
      .attr("Ship", &Self::_Ship, "actor")
      .attr("Grid X", &Self::_GridX, "number", 0.0)
      .attr("Grid Y", &Self::_GridY, "number", 0.0)
      .attr("Distance in Tiles", &Self::_DistanceinTiles, "number", 0.0)
      .attr("Create Ship at X", &Self::_CreateShipatX, "number", 224.0)
      .attr("Create Ship at Y", &Self::_CreateShipatY, "number", 256.0);
}

}  // namespace scripts
