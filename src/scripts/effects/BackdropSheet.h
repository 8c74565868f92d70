#pragma once
// The event sheets of the backdrop and background-star actor types (640, 310, 312): they hold the star
// attributes their actor type's data gives them and do nothing with them. One template serves the three.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

constexpr const char* backdropSheetName(int id) {
  return id == 640 ? "scripts.ActorEvents_640" : id == 310 ? "scripts.ActorEvents_310" : "scripts.ActorEvents_312";
}

template <int Id>
class BackdropSheet : public orlinth::ActorScriptOf<BackdropSheet<Id>> {
public:
  static constexpr const char* CLASS_NAME = backdropSheetName(Id);

  double _StarSpeed;
  bool _shipisupdating;
  double _starspeeddefaut, _size;
};

}  // namespace scripts
