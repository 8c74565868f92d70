#pragma once
// The pause panel's options-page tab behaviour: switches the panel to page 2.
#include "scripts/options/PanelTab.h"

namespace scripts {

class Design_421_421_SelectOptionOPTION : public options::PanelTab<Design_421_421_SelectOptionOPTION, 2> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_421_421_SelectOptionOPTION";
  static constexpr const char* NAME = "Select Option OPTION";
  static constexpr int BEHAVIOR_ID = 10421;
  using PanelTab::PanelTab;
};

}  // namespace scripts
