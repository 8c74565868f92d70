#pragma once
// The board tile behaviour: one per 32-pixel cell of the combat board. Prices a move of the player ship to its
// cell in energy, takes the press that moves (or lands, or teleports) the ship there, ends the player's action,
// keeps the tile's look in step with what a press would do, and shows the hover effects and tool-tips.
#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/MouseState.h"

namespace orlinth {
class G;
}

namespace scripts {

class Design_46_46_gridinterface : public orlinth::ActorScriptOf<Design_46_46_gridinterface> {
public:
  static constexpr int BEHAVIOR_ID = 10046;

  double _EnergyMoveCost, _LargerTileDistLOCAL, _XofPlayer, _YofPlayer;
  bool _ShiponTile;
  double _OpacityMulti, _SetOpacity;
  bool _JUMPED, _Drawing;
  double _XColisionLine, _YColisionLine;
  orlinth::ActorPtr _Ship;
  double _GridX, _GridY, _DistanceinTiles, _CreateShipatX, _CreateShipatY;

  void init() override;
  ORLINTH_EVENT(PressTile);
  ORLINTH_EVENT(low_energy);
  ORLINTH_EVENT(UpdateTile);
  ORLINTH_EVENT(EnergyCost);
  ORLINTH_EVENT(ClickedEffect);
  ORLINTH_EVENT(EndTurn);

  // The mouse state of the engine's mouse-over listener (Released: a click on the tile).
  void mouseState(orlinth::MouseState state);
  // Per drawn frame: the pricing, every second frame the look, and over the tile under the mouse the path line
  // and the tool-tips.
  void frame(orlinth::G* g);
  void mouseEnter();
  void mouseExit();
  void drawToolTips(orlinth::G& g);

private:
  bool mouseOver_ = false;
};

}  // namespace scripts
