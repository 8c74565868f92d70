#pragma once
// Ids of the game data that the ship select screen names: its actor types, group, sounds and scenes.
namespace scripts::shipchoice {

// Actor types.
constexpr int BannerLabel = 706, FactionSwitch = 1032;
constexpr int FedShipIcon1 = 213, FedShipIcon2 = 215, FedShipIcon3 = 211, FedShipIcon4 = 217;
constexpr int LegShipIcon1 = 1012, LegShipIcon2 = 1018, LegShipIcon3 = 1020;
// Group: the ship icons.
constexpr int PanelButtons = 11;
// Sounds.
constexpr int ClickSound = 97, JumpStartSound = 142, HoverSound = 570, DeniedSound = 574, BannerSound = 917,
              ShipSelectMusic = 979;
// Scenes.
constexpr int StationScene = 1;

}  // namespace scripts::shipchoice
