#pragma once
// The ids and small shared rules of the run's routes, the radar, the events box and the rescue: actor types,
// sounds, fonts, groups, the route index of a stored value and the announced write of a script's attribute.
#include <cmath>
#include <string>
#include <utility>

#include "orlinth/behavior/Script.h"
#include "runtime/Value.h"

namespace scripts::routes {

// Actor types
constexpr int JumpRadarButton = 143, ComShopButton = 526, JumpRadarPanel = 540, JumpRadarNode = 546;
constexpr int JumpRadarMarker = 548, JumpConfirmButton = 610, JumpRadarPathLine = 632;
constexpr int EventsBoxPanel = 652, RankMedal = 664, EjectCountdown = 691, RescueShipButton = 693;
constexpr int RescueShip = 702, RescueShipDeparture = 704, NoticeLabel = 804, RescueShipChooser = 1038;

// Groups
constexpr int PlayersGroup = 0, PanelButtons = 11;

// Sounds
constexpr int ClickSound = 97, JumpStartSound = 142, DeniedSound = 574, RadarSound = 576, HyperJumpSound = 577;
constexpr int CountdownSound = 581, MenuOpenSound = 623;

// Fonts
constexpr int TooltipFont = 593, MenuFont = 737, MenuOverFont = 738;

// Scenes
constexpr int CombatScene = 0, StationScene = 1;
constexpr const char* StationSceneName = "JumpGate Store Scene";

// The route a stored route number names: 0, 1 or 2; anything else (unset, not a number, out of range) is route 0.
inline int routeIndex(const rt::Value& v) {
  if (!v.isNumber()) return 0;
  const double r = std::trunc(v.toFloat());
  return r >= 0 && r <= 2 ? static_cast<int>(r) : 0;
}

// Plays a sound on a channel.
inline void play(int sound, int channel) {
  orlinth::Script::playSoundOnChannel(orlinth::Script::getSound(sound), channel);
}

// Sets a script's attribute field and announces the change under its field name.
template <class F, class V>
void put(orlinth::Script& s, F& field, const char* name, V&& value) {
  field = F(std::forward<V>(value));
  s.propertyChanged(name, rt::Conv<F>::to(field));
}

}  // namespace scripts::routes
