#pragma once
// The ids and small shared rules of the run's routes, the radar, the events box and the rescue: actor types,
// sounds, fonts, groups, the route index of a stored value and the announced write of a script's attribute.
#include <cmath>
#include <string>
#include <utility>

#include "orlinth/behavior/Script.h"
#include "runtime/Value.h"
#include "scripts/ResourceIds.h"

namespace scripts::routes {

// Actor types
constexpr int JumpRadarButton = res::actor::JumpRadarButton, ComShopButton = res::actor::ComShopButton,
              JumpRadarPanel = res::actor::JumpRadarPanel, JumpRadarNode = res::actor::JumpRadarNode;
constexpr int JumpRadarMarker = res::actor::JumpRadarMarker, JumpConfirmButton = res::actor::JumpConfirmButton,
              JumpRadarPathLine = res::actor::JumpRadarPathLine;
constexpr int EventsBoxPanel = res::actor::EventsBoxPanel, RankMedal = res::actor::RankMedal,
              EjectCountdown = res::actor::EjectCountdown, RescueShipButton = res::actor::RescueShipButton;
constexpr int RescueShip = res::actor::RescueShip, RescueShipDeparture = res::actor::RescueShipDeparture,
              NoticeLabel = res::actor::NoticeLabel, RescueShipChooser = res::actor::RescueShipChooser;

// Groups (0, the players, is the engine's own group, not one of game.xml)
constexpr int PlayersGroup = 0, PanelButtons = res::group::PanelButtons;

// Sounds
constexpr int ClickSound = res::sound::ClickSound, JumpStartSound = res::sound::JumpStartSound,
              DeniedSound = res::sound::DeniedSound, RadarSound = res::sound::RadarSound,
              HyperJumpSound = res::sound::HyperJumpSound;
constexpr int CountdownSound = res::sound::CountdownSound, MenuOpenSound = res::sound::MenuOpenSound;

// Fonts
constexpr int TooltipFont = res::font::TooltipFont, MenuFont = res::font::MenuFont,
              MenuOverFont = res::font::MenuOverFont;

// Scenes
constexpr int CombatScene = res::scene::CombatScene, StationScene = res::scene::JumpGateStoreScene;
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
