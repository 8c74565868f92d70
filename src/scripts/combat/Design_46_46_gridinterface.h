#pragma once
// The board tile behaviour: one per 32-pixel cell of the combat board. Prices a move of the player ship to its
// cell in energy, takes the press that moves (or lands, or teleports) the ship there, ends the player's action,
// keeps the tile's look in step with what a press would do, and shows the hover effects and tool-tips.
#include "orlinth/behavior/ScriptClass.h"

namespace orlinth {
class G;
}

namespace scripts {

class Design_46_46_gridinterface : public orlinth::ActorScriptOf<Design_46_46_gridinterface> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_46_46_gridinterface";
  static constexpr int BEHAVIOR_ID = 10046;
  using Registered::Registered;

  double _EnergyMoveCost = 1, _LargerTileDistLOCAL = 0, _XofPlayer = 0, _YofPlayer = 0;
  bool _ShiponTile = false;
  double _OpacityMulti = 0, _SetOpacity = 0;
  bool _JUMPED = false, _Drawing = false;
  double _XColisionLine = 0, _YColisionLine = 0;
  orlinth::ActorPtr _Ship;
  double _GridX = 0, _GridY = 0, _DistanceinTiles = 0, _CreateShipatX = 224, _CreateShipatY = 256;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_PressTile();
  void _customEvent_low_energy();
  void _customEvent_UpdateTile();
  void _customEvent_EnergyCost();
  void _customEvent_ClickedEffect();
  void _customEvent_EndTurn();

  // The mouse state of the engine's mouse-over listener (5: released over the tile).
  void mouseState(int state);
  // Per drawn frame: the pricing, every second frame the look, and over the tile under the mouse the path line
  // and the tool-tips.
  void frame(orlinth::G* g);
  void mouseEnter();
  void mouseExit();
  void drawToolTips(orlinth::G& g);

private:
  bool mouseOver_ = false;
  template <class F>
  void put(F& field, const char* name, F value) {
    field = std::move(value);
    propertyChanged(name, rt::Conv<F>::to(field));
  }
};

}  // namespace scripts
