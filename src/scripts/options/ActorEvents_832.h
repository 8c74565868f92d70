#pragma once
// The options page's full-screen switch (actor type 832): holds "Fullscreen ON_OFF"; turning it on switches the
// window to full screen unless this option did already ("IS FullSCREEN"); turning it off waits for a restart.
#include "scripts/options/OptionButton.h"

namespace scripts {

class ActorEvents_832 : public options::OptionButton<ActorEvents_832> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_832";
  using OptionButton::OptionButton;

protected:
  void created() override;
  void caption() override;
  void clicked() override;
};

}  // namespace scripts
