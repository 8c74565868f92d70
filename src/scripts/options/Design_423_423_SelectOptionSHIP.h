#pragma once
// The pause panel's ship-page tab behaviour: switches the panel to page 1.
#include "scripts/options/PanelTab.h"

namespace scripts {

class Design_423_423_SelectOptionSHIP : public options::PanelTab<Design_423_423_SelectOptionSHIP, 1> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_423_423_SelectOptionSHIP";
  static constexpr const char* NAME = "Select Option SHIP";
  static constexpr int BEHAVIOR_ID = 10423;
  using PanelTab::PanelTab;
};

}  // namespace scripts
