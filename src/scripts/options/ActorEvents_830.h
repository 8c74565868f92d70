#pragma once
// The options page's shader switch (actor type 830): flips "Shaders on_off" and has the scene apply it.
#include "scripts/options/OptionButton.h"

namespace scripts {

class ActorEvents_830 : public options::OptionButton<ActorEvents_830> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_830";
  using OptionButton::OptionButton;

protected:
  void created() override;
  void caption() override;
  std::string labelText() const override { return "Shaders: " + _Text; }
  void clicked() override;
};

}  // namespace scripts
