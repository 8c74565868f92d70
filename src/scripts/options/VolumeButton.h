#pragma once
// VolumeButton: the options page's volume button, shared by the master, music and sounds buttons. It shows
// prefix + "Porcentagem" + "%", and a click on the click layer steps the value by 10 from 0 to 100 and back to 0;
// on any layer the value is written to its game attribute and applied to the channels 10 ms later. No click lock.
#include <string>

#include "orlinth/behavior/Script.h"
#include "scripts/options/OptionButton.h"
#include "scripts/GameAttributes.h"

namespace scripts::options {

template <class Self>
class VolumeButton : public OptionButton<Self> {
public:
  using Base = OptionButton<Self>;
  using Base::Base;

  // The shared attributes in their order; `lock` declares the unused "started?".
  static orlinth::ScriptClass<Self>& declareVolume(orlinth::ScriptClass<Self>& c, bool lock) {
    using B = menu::MenuButton<Self>;
    c.attr("Porcentagem", static_cast<double Self::*>(&B::_Porcentagem), "number", 100.0)
        .attr("Options Menu State", static_cast<double Self::*>(&B::_OptionsMenuState), "number", 0.0)
        .attr("Hide State", static_cast<double Self::*>(&B::_HideState), "number", 1.0);
    if (lock) c.attrAs("started?", "_started", static_cast<bool Self::*>(&B::_started), "boolean", false);
    return c;
  }

protected:
  // The game attribute, the label's prefix, and what applies the value.
  virtual const ga::Number& attribute() const = 0;
  virtual const char* prefix() const = 0;
  virtual void apply() = 0;

  void created() override { this->put(this->_Porcentagem, "_Porcentagem", ga::number(attribute())); }
  std::string labelText() const override {
    return prefix() + rt::Value(this->_Porcentagem).toString() + "%";
  }

  void clicked() override {
    if (this->onClickLayer()) {
      const double p = this->_Porcentagem;
      if (p >= 100) this->put(this->_Porcentagem, "_Porcentagem", 0.0);
      else if (p >= 0 && p <= 99) this->put(this->_Porcentagem, "_Porcentagem", p + 10);
    }
    ga::set(attribute(), this->_Porcentagem);
    saveOptions();
    this->later(10, [this] { apply(); });
  }
};

}  // namespace scripts::options
