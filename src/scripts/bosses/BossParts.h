#pragma once
// What the boss parts (the mothership head, the final boss's batteries and engines) share: their status tints and
// count-downs, EMP sparks, hit spark, destruction debris, the values they read off what touches them, the kill
// reward and the hull read-out box. Free functions over the part's actor; the parts keep their own state.
#include <string>

#include "orlinth/graphics/G.h"
#include "orlinth/models/Actor.h"
#include "runtime/Value.h"
#include "scripts/ResourceIds.h"

namespace scripts::bossparts {

// The resource ids the boss parts use.
constexpr int HitSpark = res::actor::HitSpark, ExplosionDebris = res::actor::ExplosionDebris,
              BatteryBlast = res::actor::BatteryBlast, EmpSpark = res::actor::EmpSpark,
              BannerLabel = res::actor::BannerLabel;
constexpr int EngineBreachMark = res::actor::EngineBreachMark, BigExplosion = res::actor::BigExplosion,
              EnergySupplyPulse = res::actor::EnergySupplyPulse, KnightSword = res::actor::KnightSword;
constexpr int PlayersGroup = 0, PlayerShotsGroup = res::group::PlayerShots, ExplosionsGroup = res::group::Explosions,
              ShipShieldsGroup = res::group::ShipShields;
constexpr int CollisionSound = res::sound::CollisionSound, ExplosionSound = res::sound::ExplosionSound,
              PirateShotB = res::actor::PirateShotB;
constexpr int DamageFont = res::font::Font612, ActionBarFont = res::font::ActionBarFont;
constexpr int EnterBossScene = res::scene::EnterBOSS;

// The status map holds the key.
bool has(const rt::MapPtr& state, const char* key);
// Stores a status count (the hit's "damage" value as it is) and creates the map if need be.
void setStatus(rt::MapPtr& state, const char* key, const rt::Value& count);
// Clears the actor's filters, then tints it by its status: toxic 0xFF3399, then EMP 0x33CCFF, at 0.6.
void statusTints(orlinth::Actor& a, const rt::MapPtr& state);
// One enemy phase of a status: a count of 1 or more is stored less 1 (truncated); anything else ends the status
// and clears the actor's filters.
void countDown(orlinth::Actor& a, const rt::MapPtr& state, const char* key);

// Between 0 and 3 EMP sparks within 4 pixels up and left of (x, y), on "front".
void empSparks(double x, double y);
// The hit spark at (x + w / 4, y + w / 4): grown to 3 at once, then to 3.5 over 0.3 s.
void hitSpark(double x, double y, double w);
// 7 to 9 debris from the centre (cx, cy), on the top layer, at twice their size.
void debris(double cx, double cy);

// The other actor's "damage" as a number (0 when missing or no number), and a text value ("" when missing).
double damageOf(const orlinth::ActorPtr& other);
std::string textOf(const orlinth::ActorPtr& other, const char* key);
// The shield's "ship shield" is an offensive shield.
bool offensiveShield(const orlinth::ActorPtr& shield);
// The other actor of a collision listener's call (null when there is none).
orlinth::ActorPtr otherOf(rt::Args args);

// The kill reward: "COMBO" + 1, then "Reputation" + the raised "COMBO" x weight ("COMBO" 0 pays the weight once).
void payKill(double weight);

// Width of the text in the font and the font's line height, in game pixels (0 without the font).
double widthIn(int font, const std::string& text);
double heightOf(int font);
// The read-out shows: the mouse is on the part, the Scanner is owned and no event is open.
bool readoutShown(orlinth::Actor& a);

}  // namespace scripts::bossparts
