#pragma once
// "Custom Mouse Cursor": a scene behaviour that shows the system mouse cursor, or hides it and draws an actor's
// picture at the mouse instead. Holds the mode, the cursor's actor type and offsets, and the cursor actor it made.
#include <memory>
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/actor/ActorType.h"

namespace scripts {

class Design_108_108_CustomMouseCursor : public orlinth::SceneScriptOf<Design_108_108_CustomMouseCursor> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_108_108_CustomMouseCursor";
  static constexpr const char* NAME = "Custom Mouse Cursor";
  using Registered::Registered;

  std::string _CursorMode;
  std::shared_ptr<orlinth::ActorType> _CustomCursor;
  double _XOffset = 0, _YOffset = 0;
  orlinth::ActorPtr _CursorActor;

  void init() override;
  void forwardMessage(const std::string&) override {}
};

}  // namespace scripts
