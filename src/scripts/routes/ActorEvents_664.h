#pragma once
// The event sheet of a rank medal (actor type 664) of the rank-up dialog: shows its rank for the ship type, dims
// itself while its rank is above the pilot's, and the medal of the pilot's rank writes the rank line. It owns the
// title-and-benefit text of its rank.
#include <string>

#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_664 : public orlinth::ActorScriptOf<ActorEvents_664> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_664";
  using Registered::Registered;

  // The title and benefit of a rank (the text after the rank number); null for a value no rank has.
  static const char* rankText(const rt::Value& rank);

  std::string _text;

  void init() override;
  void forwardMessage(const std::string&) override {}
};

}  // namespace scripts
