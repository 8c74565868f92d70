#pragma once
// The contact rules the battery and the engine share, past their group filters: each counter lets one hit through
// until the ship's step re-arms it, and every contact ends with the part's death check. S gives intact(), hit(),
// kindHit(), killCheck(), the counters and "damage per turn".
#include <string>

#include "orlinth/models/Actor.h"
#include "scripts/GameAttributes.h"
#include "scripts/bosses/BossParts.h"

namespace scripts::bossparts {

template <class S>
struct PartContacts {
  static void ram(S& s, const orlinth::ActorPtr& ship) {
    if (!s.intact()) return;
    const bool dash = ga::isTrue("Piercing Dash UP"), spiked = ga::isTrue("Spiked Hull");
    if (dash || spiked) {
      // Every contact of a ship that can hurt counts, so a ram that lasts hits once, whatever the gate says.
      s.put(s._onlyhitonceShip, "_onlyhitonceShip", s._onlyhitonceShip + 1);
      const std::string kind = textOf(ship, "BulletType");
      if (s._onlyhitonceShip <= 1) {
        if (kind == "hull") {
          if (dash) {
            s.hit(damageOf(ship));
            ga::set("Piercing Dash UP", false);
          } else if (s._damageperturn) {
            s.put(s._damageperturn, "_damageperturn", false);
            s.hit(damageOf(ship));
          }
        } else if (kind == "emp" || kind == "hazard" || kind == "pierce") {
          s.kindHit(kind, ship);
          ga::set("Piercing Dash UP", false);
        }
      }
    }
    s.killCheck();
  }

  static void shot(S& s, const orlinth::ActorPtr& shot) {
    if (!s.intact()) return;
    s.put(s._onlyhitonce, "_onlyhitonce", s._onlyhitonce + 1);
    if (s._onlyhitonce <= 1) s.kindHit(textOf(shot, "BulletType"), shot);
    s.killCheck();
  }

  static void explosion(S& s, const orlinth::ActorPtr& blast) {
    if (!s.intact()) return;
    s.put(s._onlyhitonceExplosion, "_onlyhitonceExplosion", s._onlyhitonceExplosion + 1);
    if (s._onlyhitonceExplosion <= 1) s.kindHit(textOf(blast, "ExplosionType"), blast);
    s.killCheck();
  }

  static void sword(S& s, const orlinth::ActorPtr& sword) {
    s.put(s._onlyhitoncesword, "_onlyhitoncesword", s._onlyhitoncesword + 1);
    if (s._onlyhitoncesword <= 1 && s._damageperturn && s.intact()) {
      s.put(s._damageperturn, "_damageperturn", false);
      s.hit(damageOf(sword));
    }
    s.killCheck();
  }

  static void shield(S& s, const orlinth::ActorPtr& shield) {
    if (!s.intact() || !offensiveShield(shield)) return;
    s.put(s._onlyhitonceShield, "_onlyhitonceShield", s._onlyhitonceShield + 1);
    if (s._onlyhitonceShield <= 1 && s._damageperturn) {
      s.put(s._damageperturn, "_damageperturn", false);
      s.hit(damageOf(shield));
    }
    s.killCheck();
  }
};

}  // namespace scripts::bossparts
