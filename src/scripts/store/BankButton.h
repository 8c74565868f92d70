#pragma once
// What the scrap bank's two transfer buttons share: the stepped transfer rate, the transfer itself, the look
// (dimmed while an order is pending or a click would be refused), the hover text and the end with a store panel.
// The deposit button moves scrap from the ship into the bank, the withdraw button back onto the ship.
#include "orlinth/behavior/ActorScript.h"
#include "orlinth/behavior/ScriptClass.h"

namespace scripts::store {

// The scrap one click moves: deposits by bands of the ship's scrap (half of it, rounded half up, while the bank
// is in debt), withdrawals by bands of the bank. Each band is a half-open range, so every balance has one rate,
// and a rate never exceeds the balance it is taken from.
double depositRate(const rt::Value& scrap, const rt::Value& bank);
double withdrawRate(const rt::Value& bank);

class BankButton : public orlinth::ActorScript {
public:
  using ActorScript::ActorScript;

  double _TransferRate = 0;

  void init() override;
  void _customEvent_SetTransferRate();
  void _customEvent_transfer();
  void _customEvent_die();

  template <class T>
  static void declare(orlinth::ScriptClass<T>& c, int sheet, const char* name) {
    c.eventSheet(sheet, name)
        .attr("Transfer Rate", static_cast<double T::*>(&BankButton::_TransferRate), "number", 0.0)
        .event("transfer", &T::_customEvent_transfer)
        .event("SetTransferRate", &T::_customEvent_SetTransferRate)
        .event("die", &T::_customEvent_die);
  }

protected:
  virtual bool deposit() const = 0;
  // The right click's transfer of everything (the deposit button's only).
  virtual void fullTransfer() {}
  void achievementCheck();

private:
  void draw(rt::Args a);
};

}  // namespace scripts::store
