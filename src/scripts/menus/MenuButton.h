#pragma once
// MenuButton: the text button of the start screen's menus, shared by every button class there. It owns the
// template's attributes (caption "Text", click lock "started?" and the unused option values) and its listeners:
// the caption, font, alignment and animation fed every frame, the swell under the pointer and the click on a
// release over the button. The button class gives its caption, fonts and what a click does.
#include <algorithm>
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/graphics/G.h"
#include "platform/tween/Easing.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/menus/MenuKit.h"

namespace scripts::menu {

template <class Self>
class MenuButton : public orlinth::ActorScriptOf<Self> {
public:
  using Base = orlinth::ActorScriptOf<Self>;
  using Base::Base;

  std::string _Text, _TextTIP;
  bool _started = false, _ClickedandAbort = false;
  double _Porcentagem = 0, _OptionsMenuState = 0, _HideState = 0;

  void forwardMessage(const std::string&) override {}

  void init() override {
    if (!this->actor) return;
    created();
    this->addWhenDrawingListener(this->actor, whileEnabled(this, [this](rt::Args a) {
                                   if (!a.empty())
                                     if (auto g = a[0].as<orlinth::G>()) draw(*g);
                                 }));
    this->addMouseOverActorListener(this->actor, whileEnabled(this, [this](rt::Args a) {
                                      if (mouseStateOf(a) == MouseState::Released) clickHandler();
                                    }));
    moreListeners();
    this->addMouseOverActorListener(this->actor, whileEnabled(this, [this](rt::Args a) {
                                      if (mouseStateOf(a) == MouseState::Entered && this->actor)
                                        this->actor->growTo(1.02, 1.25, 0.1, platform::tween::Expo::easeOut);
                                    }));
    this->addMouseOverActorListener(this->actor, whileEnabled(this, [this](rt::Args a) {
                                      if (mouseStateOf(a) == MouseState::Left && this->actor)
                                        this->actor->growTo(1.0, 1.0, 0.1, platform::tween::Expo::easeOut);
                                    }));
  }

  // Declares the template's attributes on the button's class: the caption, the lock, then the unused values.
  static orlinth::ScriptClass<Self>& declare(orlinth::ScriptClass<Self>& c, double hideState = 0) {
    using B = MenuButton<Self>;
    return c.attr("Text", static_cast<std::string Self::*>(&B::_Text), "text", std::string())
        .attrAs("started?", "_started", static_cast<bool Self::*>(&B::_started), "boolean", false)
        .attr("Porcentagem", static_cast<double Self::*>(&B::_Porcentagem), "number", 0.0)
        .attr("Options Menu State", static_cast<double Self::*>(&B::_OptionsMenuState), "number", 0.0)
        .attr("Hide State", static_cast<double Self::*>(&B::_HideState), "number", hideState);
  }
  // The template's last attribute, which most buttons declare and none of them reads.
  static orlinth::ScriptClass<Self>& declareAbort(orlinth::ScriptClass<Self>& c) {
    return c.attrAs("Clicked and Abort", "_ClickedandAbort", static_cast<bool Self::*>(&MenuButton<Self>::_ClickedandAbort),
                    "boolean", false);
  }

  // The tip text, for the buttons that draw a tip.
  static orlinth::ScriptClass<Self>& declareTip(orlinth::ScriptClass<Self>& c) {
    return c.attrAs("Text TIP", "_TextTIP", static_cast<std::string Self::*>(&MenuButton<Self>::_TextTIP), "text",
                    std::string());
  }

protected:
  // At creation, before the listeners: the constant caption, or what the button works out once.
  virtual void created() {}
  // Listeners of the button's own, registered after the click and before the hover handlers.
  virtual void moreListeners() {}
  // Each frame, before the label is fed: the caption's rule.
  virtual void caption() {}
  virtual std::string labelText() const { return _Text; }
  virtual int idleFont() const { return MenuFont; }
  virtual int overFont() const { return MenuOverFont; }
  // The start menu's buttons are centred; the new-game and registration buttons are also aligned left.
  virtual bool alignLeft() const { return false; }
  // The registration's buttons send the left alignment in place of the middle one.
  virtual bool alignMiddle() const { return true; }
  // While the pointer is over the button, before its font is set.
  virtual void drawTip(orlinth::G&) {}
  // A release over the button while the behaviour is enabled; the template's conditions are the button's to test.
  virtual void clicked() {
    if (!accept()) return;
    lock();
    act();
  }
  // What the button does once a click is accepted.
  virtual void act() {}

  // No scene transition runs and the lock is free.
  bool accept() const { return !orlinth::Script::isTransitioning() && !_started; }
  void lock() { put(_started, "_started", true); }
  // The action `delayMs` after the click; the lock opens after `lockMs`, and never before the action has run, so
  // that a second click while the action is pending does nothing.
  template <class F>
  void actLater(int delayMs, F action, int lockMs = 200) {
    later(delayMs, action);
    releaseLater(std::max(lockMs, delayMs));
  }
  void releaseLater(int ms) {
    later(ms, [this] { put(_started, "_started", false); });
  }

  template <class F>
  void later(double delayMs, F body) {
    orlinth::Script::runLater(delayMs, whileAlive(this, body), this->actor);
  }
  template <class F, class V>
  void put(F& field, const char* name, V value) {
    field = static_cast<F>(value);
    this->propertyChanged(name, rt::Value(field));
  }

  // The new-game menu's buttons take clicks only on the panels' click layer.
  bool onClickLayer() const { return this->actor && this->actor->getLayerName() == StatsLayer; }

private:
  void clickHandler() { clicked(); }

  void draw(orlinth::G& g) {
    orlinth::Actor* a = this->actor.get();
    if (!a) return;
    caption();
    const bool isOver = a->isMouseOver();
    if (isOver) drawTip(g);
    label(*a, labelText(), isOver ? overFont() : idleFont(), alignLeft(), alignMiddle());
    a->setAnimation(isOver ? "over" : "idle");
  }
};

}  // namespace scripts::menu
