#pragma once
// PanelTab: a page tab of the pause panel, shared by the ship-page and options-page tabs. It lights up ("1") under
// the mouse unless its page shows, switches "OptionsMenuState" to its page on a click while the panel is the open
// menu, and removes itself when any pause panel is recycled.
#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/actor/ActorType.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/menus/MenuKit.h"
#include "scripts/options/OptionsKit.h"

namespace scripts::options {

template <class Self, int Page>
class PanelTab : public orlinth::ActorScriptOf<Self> {
public:
  using Base = orlinth::ActorScriptOf<Self>;
  using Base::Base;

  void init() override {
    if (!this->actor) return;
    this->addMouseOverActorListener(this->actor, whileEnabled(this, [this](rt::Args a) {
                                      if (mouseStateOf(a) == MouseState::Entered && !shown())
                                        this->actor->setAnimation("1");
                                    }));
    this->addMouseOverActorListener(this->actor, whileEnabled(this, [this](rt::Args a) {
                                      if (mouseStateOf(a) == MouseState::Left) this->actor->setAnimation("0");
                                    }));
    this->addMouseOverActorListener(this->actor, whileEnabled(this, [this](rt::Args a) {
                                      if (mouseStateOf(a) == MouseState::Released) click();
                                    }));
    this->addWhenTypeGroupKilledListener(rt::Value(orlinth::Script::getActorType(PauseStatusPanel)),
                                         whileEnabled(this, [this] {
                                           if (this->actor && this->actor->isAlive())
                                             orlinth::Script::recycleActor(this->actor);
                                         }));
  }

private:
  static bool shown() {
    const rt::Value v = ga::get(ga::OptionsMenuState);
    return v.isNumber() && v.toFloat() == Page;
  }
  void click() {
    if (!ga::textIs(ga::MenuType, "options")) {
      menu::play(DeniedSound, 6);
      return;
    }
    if (shown()) return;
    ga::set(ga::OptionsMenuState, Page);
    this->actor->setAnimation("0");
    menu::play(ClickSound, 6);
  }
};

}  // namespace scripts::options
