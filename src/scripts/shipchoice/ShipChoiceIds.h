#pragma once
// Ids of the game data that the ship select screen names: its actor types, group, sounds and scenes.
#include "scripts/ResourceIds.h"

namespace scripts::shipchoice {

// Actor types.
constexpr int BannerLabel = res::actor::BannerLabel, FactionSwitch = res::actor::FactionSwitch;
constexpr int FedShipIcon1 = res::actor::FedShipIcon1, FedShipIcon2 = res::actor::FedShipIcon2,
              FedShipIcon3 = res::actor::FedShipIcon3, FedShipIcon4 = res::actor::FedShipIcon4;
constexpr int LegShipIcon1 = res::actor::LegShipIcon1, LegShipIcon2 = res::actor::LegShipIcon2,
              LegShipIcon3 = res::actor::LegShipIcon3;
// Group: the ship icons.
constexpr int PanelButtons = res::group::PanelButtons;
// Sounds.
constexpr int ClickSound = res::sound::ClickSound, JumpStartSound = res::sound::JumpStartSound,
              HoverSound = res::sound::HoverSound, DeniedSound = res::sound::DeniedSound,
              BannerSound = res::sound::BannerSound, ShipSelectMusic = res::sound::ShipSelectMusic;
// Scenes.
constexpr int StationScene = res::scene::JumpGateStoreScene;

}  // namespace scripts::shipchoice
