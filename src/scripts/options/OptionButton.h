#pragma once
// OptionButton: a text button of the options pages, on the start screen's menu button with the options
// visibility added: each step it copies the pause panel's page ("OptionsMenuState") into "Options Menu State" and
// stands on the click layer "ship_stats" while that differs from its "Hide State", on the standby layer
// "interface_0" (no clicks) while they match. On the start screen it keeps its layer, unless it hides there too.
#include <string>

#include "scripts/GameAttributes.h"
#include "scripts/menus/MenuButton.h"
#include "scripts/options/OptionsKit.h"

namespace scripts::options {

template <class Self>
class OptionButton : public menu::MenuButton<Self> {
public:
  using Base = menu::MenuButton<Self>;
  using Base::Base;

protected:
  // The quit buttons follow the page in every scene; the option buttons not on the start screen.
  virtual bool hidesOnStartScreen() const { return false; }
  bool alignLeft() const override { return true; }

  void moreListeners() override {
    this->addWhenUpdatedListener(this->actor, whileEnabled(this, [this] {
                                   if (!follows()) return;
                                   this->put(this->_OptionsMenuState, "_OptionsMenuState",
                                             ga::number(ga::OptionsMenuState));
                                 }));
    this->addPropertyChangeListener("_HideState", rt::Value("_OptionsMenuState"), whileEnabled(this, [this] {
                                      if (follows() && this->_OptionsMenuState == this->_HideState && this->actor)
                                        this->actor->moveToLayer(1, StandbyLayer);
                                    }));
    this->addPropertyChangeListener("_HideState", rt::Value("_OptionsMenuState"), whileEnabled(this, [this] {
                                      if (follows() && this->_OptionsMenuState != this->_HideState && this->actor)
                                        this->actor->moveToLayer(1, StatsLayer);
                                    }));
  }

private:
  bool follows() const { return hidesOnStartScreen() || !inScene(StartMenuName); }
};

}  // namespace scripts::options

namespace scripts::options {

// The attributes of the toggles and quit buttons in their order: "Porcentagem", "Options Menu State", "Hide State"
// (1), "started?", "Text".
template <class Self>
orlinth::ScriptClass<Self>& declareOptionButton(orlinth::ScriptClass<Self>& c) {
  using B = menu::MenuButton<Self>;
  return c.attr("Porcentagem", static_cast<double Self::*>(&B::_Porcentagem), "number", 0.0)
      .attr("Options Menu State", static_cast<double Self::*>(&B::_OptionsMenuState), "number", 0.0)
      .attr("Hide State", static_cast<double Self::*>(&B::_HideState), "number", 1.0)
      .attrAs("started?", "_started", static_cast<bool Self::*>(&B::_started), "boolean", false)
      .attr("Text", static_cast<std::string Self::*>(&B::_Text), "text", std::string());
}

}  // namespace scripts::options
