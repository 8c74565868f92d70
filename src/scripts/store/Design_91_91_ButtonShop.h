#pragma once
// "Button Shop": a self-contained upgrade button that sells, for scrap, one fixed level of a game attribute (set
// mode) or one more step of it (additive mode). It owns its price text, its hover description and its grey look
// when there is nothing left to buy.
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "scripts/GameAttributes.h"

namespace scripts {

class Design_91_91_ButtonShop : public orlinth::ActorScriptOf<Design_91_91_ButtonShop> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_91_91_ButtonShop";
  static constexpr const char* NAME = "Button Shop";

  std::string _AtributoGlobal;
  double _UpgradeNumType = 0;
  double _cost = 0;
  std::string _Text;
  bool _viewtext = false;
  bool _SistemasAditivos = false;

  void init() override;

private:
  // The set mode's level is the attribute's value: nothing is left to buy.
  ga::Number line() const;
  bool held() const;
  void look(bool refresh);
  void grey(bool on);
  void buy();
};

}  // namespace scripts
