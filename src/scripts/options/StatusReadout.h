#pragma once
// StatusReadout: a hover area over a figure of the station's HUD, shared by the five read-outs: each frame it
// shows or hides its own picture and, under the mouse, draws its two-line tip beside itself. The member gives the
// tip, when it shows, and what it does when the mouse is elsewhere.
#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/graphics/G.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/options/OptionsKit.h"

namespace scripts::options {

template <class Self>
class StatusReadout : public orlinth::ActorScriptOf<Self> {
public:
  using Base = orlinth::ActorScriptOf<Self>;
  using Base::Base;

  void init() override {
    if (!this->actor) return;
    created();
    this->addWhenDrawingListener(nullptr, whileEnabled(this, [this](rt::Args a) {
                                   if (a.empty() || !this->actor) return;
                                   if (auto g = a[0].as<orlinth::G>()) frame(*g);
                                 }));
  }

protected:
  // The tip's geometry and lines for the actor's corner (x, y) and width.
  virtual Tip tip(double x, double y, double w) const = 0;
  // Only while no panel is open ("MenuType" "null").
  virtual bool onlyWithoutPanel() const { return false; }
  // The tip goes to the layer "interface_2".
  virtual bool onTipLayer() const { return false; }
  // Each frame, before anything else.
  virtual void everyFrame() {}
  // The picture while the tip is off; by default hidden.
  virtual void idle() { this->actor->disableActorDrawing(); }
  // The picture shows with the tip; MunitionsReadout never changes its own.
  virtual bool showsWithTip() const { return true; }
  virtual void created() {}
  // After the two lines, still in screen coordinates with the tip font.
  virtual void moreTip(orlinth::G&, double x, double y, double w) {}

  void frame(orlinth::G& g) {
    everyFrame();
    orlinth::Actor& a = *this->actor;
    const bool on = a.isMouseOver() && (!onlyWithoutPanel() || ga::textIs(ga::MenuType, "null"));
    if (!on) {
      idle();
      return;
    }
    if (showsWithTip()) a.enableActorDrawing();
    g.translateToScreen();
    if (onTipLayer()) orlinth::Script::setDrawingLayer(1, TipLayer);
    const double x = a.getX(), y = a.getY(), w = a.getWidth();
    drawTip(g, tip(x, y, w));
    moreTip(g, x, y, w);
  }
};

}  // namespace scripts::options
