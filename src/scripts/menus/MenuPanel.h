#pragma once
// MenuPanel: the opening, closing and flicker of a start-screen menu panel, shared by the panels that carry it. It
// owns the pattern's eight attributes; the panel class gives its creation, its buttons and what it adds to the
// opening and the closing. Every timer is bound to the panel actor, so it lapses when the panel is recycled.
#include <algorithm>
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/behavior/TimedTask.h"
#include "platform/tween/Easing.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/menus/MenuKit.h"

namespace scripts::menu {

template <class Self>
class MenuPanel : public orlinth::ActorScriptOf<Self> {
public:
  using Base = orlinth::ActorScriptOf<Self>;
  using Base::Base;

  bool _Flickering = false, _Stop = false, _TrueFlicker = true, _Fade = false;
  double _FlickerTime = 0.2, _FlickerOpacity = 0, _FlickerLength = 0.08, _TransitionTime = 0.4;

  void forwardMessage(const std::string&) override {}

  void _customEvent_MenuIN() {
    orlinth::Actor* a = this->actor.get();
    if (!a) return;
    later(200, [this] { _customEvent_Flicker(); });
    brighten(*a);
    const Style s = style();
    a->growTo(0.01, 0.9, s.collapseSeconds, platform::tween::Linear::easeNone);
    if (s.growDelayMs <= 0) grow();
    else later(s.growDelayMs, [this] { grow(); });
    later(ms(_TransitionTime), [this] {
      if (this->actor) this->actor->clearFilters();
      opened();
      _customEvent_CreateButtons();
    });
  }

  void _customEvent_MenuOUT() {
    orlinth::Actor* a = this->actor.get();
    if (!a) return;
    _customEvent_Flicker();
    later(10, [this] {
      _customEvent_KillButtons();
      closing();
      if (this->actor) brighten(*this->actor);
    });
    a->growTo(0.01, 0.8, _TransitionTime, platform::tween::Expo::easeOut);
    later(ms(_TransitionTime), [this] {
      if (this->actor && this->actor->isAlive()) orlinth::Script::recycleActor(this->actor);
    });
  }

  void _customEvent_Flicker() {
    if (_Flickering || !this->actor) return;
    put(_Flickering, "_Flickering", true);
    later(ms(_FlickerTime), [this] { put(_Stop, "_Stop", true); });
    orlinth::Script::runPeriodically(ms(_FlickerLength), whileAlive(this, [this](rt::Args args) { tick(args); }),
                                     this->actor);
  }

  // One button of the panel's list: its type and its offset below the panel's top edge.
  struct Row {
    int type;
    double dy;
  };

  void _customEvent_CreateButtons() { createButtons(); }
  void _customEvent_KillButtons() { killButtons(); }

  // Declares the pattern's attributes and events on the panel's class, the events in the order the panel lists them.
  static orlinth::ScriptClass<Self>& declare(orlinth::ScriptClass<Self>& c, bool flickerFirst,
                                            double flickerLength = 0.08) {
    using P = MenuPanel<Self>;
    c.attr("Flickering", static_cast<bool Self::*>(&P::_Flickering), "boolean", false)
        .attr("Stop", static_cast<bool Self::*>(&P::_Stop), "boolean", false)
        .attr("Flicker Time", static_cast<double Self::*>(&P::_FlickerTime), "number", 0.2)
        .attr("True Flicker", static_cast<bool Self::*>(&P::_TrueFlicker), "boolean", true)
        .attr("Flicker Opacity", static_cast<double Self::*>(&P::_FlickerOpacity), "number", 0.0)
        .attr("Flicker Length", static_cast<double Self::*>(&P::_FlickerLength), "number", flickerLength)
        .attr("Fade", static_cast<bool Self::*>(&P::_Fade), "boolean", false)
        .attr("Transition Time", static_cast<double Self::*>(&P::_TransitionTime), "number", 0.4);
    if (flickerFirst) c.event("Flicker", static_cast<void (Self::*)()>(&P::_customEvent_Flicker));
    c.event("MenuIN", static_cast<void (Self::*)()>(&P::_customEvent_MenuIN))
        .event("MenuOUT", static_cast<void (Self::*)()>(&P::_customEvent_MenuOUT))
        .event("CreateButtons", static_cast<void (Self::*)()>(&P::_customEvent_CreateButtons))
        .event("KillButtons", static_cast<void (Self::*)()>(&P::_customEvent_KillButtons));
    if (!flickerFirst) c.event("Flicker", static_cast<void (Self::*)()>(&P::_customEvent_Flicker));
    return c;
  }

protected:
  struct Style {
    double collapseSeconds = 0;  // the squeeze to a thin bar at the start of the opening
    int growDelayMs = 0;         // the expansion starts this much later
  };
  virtual Style style() const { return {}; }
  virtual void createButtons() = 0;
  virtual void killButtons() = 0;
  // At the end of the opening, after the filters are cleared and before the buttons are made.
  virtual void opened() {}
  // 10 ms into the closing, after the buttons are gone and before the panel is washed white.
  virtual void closing() {}

  template <class F>
  void later(double delayMs, F body) {
    orlinth::Script::runLater(delayMs, whileAlive(this, body), this->actor);
  }
  template <class F, class V>
  void put(F& field, const char* name, V value) {
    field = static_cast<F>(value);
    this->propertyChanged(name, rt::Value(field));
  }
  // Seconds to the timer's whole milliseconds.
  static double ms(double seconds) { return static_cast<double>(static_cast<long long>(seconds * 1000 + 1e-9)); }

  // Each button of the list at (panel x + dx, panel y + dy) on the layer.
  template <size_t N>
  void createRows(const Row (&rows)[N], double dx, const char* layer) {
    if (!this->actor) return;
    const double x = this->actor->getX(true), y = this->actor->getY(true);
    for (const Row& r : rows) create(r.type, x + dx, y + r.dy, layer);
  }
  template <size_t N>
  static void recycleRows(const Row (&rows)[N]) {
    for (const Row& r : rows) recycleAll(r.type);
  }

private:
  void grow() {
    if (this->actor) this->actor->growTo(1, 1, _TransitionTime, platform::tween::Expo::easeOut);
  }

  void tick(rt::Args args) {
    if (_Stop) {
      put(_Stop, "_Stop", false);
      put(_Flickering, "_Flickering", false);
      if (!args.empty())
        if (auto task = args[0].as<orlinth::TimedTask>()) task->repeats = false, task->done = true;
      return;
    }
    orlinth::Actor* a = this->actor.get();
    if (!a) return;
    const double half = _FlickerLength / 2;
    if (_TrueFlicker) a->disableActorDrawing();
    else a->fadeTo(_FlickerOpacity / 100, _Fade ? half : 0, platform::tween::Linear::easeNone);
    later(ms(half), [this, half] {
      orlinth::Actor* b = this->actor.get();
      if (!b) return;
      if (_TrueFlicker) {
        play(ClickSound, 9);
        b->enableActorDrawing();
      } else {
        b->fadeTo(1, _Fade ? half : 0, platform::tween::Linear::easeNone);
      }
    });
  }
};

}  // namespace scripts::menu
