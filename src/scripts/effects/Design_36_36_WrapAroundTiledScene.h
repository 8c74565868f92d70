#pragma once
// "Wrap Around Tiled Scene": an actor that drifts off one edge of the scene jumps out there, is put just outside
// the opposite edge and slides back in over one step time with a jump in. It owns its margins and its switch.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_36_36_WrapAroundTiledScene : public orlinth::ActorScriptOf<Design_36_36_WrapAroundTiledScene> {
public:
  static constexpr const char* NAME = "Wrap Around Tiled Scene";
  static constexpr int BEHAVIOR_ID = 20036;

  double _WrapX, _WrapY;
  bool _WrapAround;
  double _LimitSize;

  void init() override;
  ORLINTH_EVENT(enableWrap);
  ORLINTH_EVENT(disableWrap);

private:
  enum class Edge { Left, Top, Right, Bottom };
  void step();
  void wrap(Edge edge);
  void slideIn(Edge edge);
};

}  // namespace scripts
