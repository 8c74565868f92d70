// "JumpGate and Store", its looks: the station HUD and its counters and blink fonts, the backdrop, the storm
// lightning, the post-processing and the departure effects.
#include <cmath>

#include "app/TextUtils.h"
#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/G.h"
#include "orlinth/graphics/shaders/StockShaders.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/combat/Design_67_67_SceneStuff.h"
#include "scripts/station/Design_354_354_JumpGateandStore.h"
#include "scripts/station/StationIds.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_354_354_JumpGateandStore;
namespace st = station;

namespace {

std::string textOf(const ga::Attribute& name) { return ga::get(name).toString(); }

// Without a font the width counts as 0, so right-aligned text starts at its end position instead
// of dereferencing a null pointer.
double widthIn(const std::string& text, const orlinth::FontPtr& font) {
  return font ? app::TextUtils::getTextWidth(text, *font) : 0.0;
}

// Takes and returns script values, so calls can be nested to choose among more than two types.
rt::Value coin(const rt::Value& a, const rt::Value& b) { return Design_67_67_SceneStuff::_customBlock_Coin_Flip(a, b); }

}  // namespace

// ---- the HUD ----

void Self::updateBlinkFlags() {
  const bool hullKnown = ga::isNumber(ga::ShipHull);
  const double hull = ga::number(ga::ShipHull);
  // The warning level depends on the ship's size. With a maximum of 2 or more the hull blinks at 1
  // or below; with a maximum of 1 it waits for 0, or an undamaged 1/1 ship would blink all the
  // time.
  if (ga::isNumber(ga::ShipHullMAX) && ga::number(ga::ShipHullMAX) >= 2) put(_BlinkHULL, "_BlinkHULL", hullKnown && hull <= 1);
  else if (ga::isNumber(ga::ShipHullMAX) && ga::number(ga::ShipHullMAX) <= 1)
    put(_BlinkHULL, "_BlinkHULL", hullKnown && hull <= 0);
  // With an energy cap below 2, or one that is not a number, the flag is not touched and keeps its
  // last value.
  if (ga::isNumber(ga::ShipEnergyCap) && ga::number(ga::ShipEnergyCap) >= 2)
    put(_BlinkEMP, "_BlinkEMP", ga::isNumber(ga::ShipEnergy) && ga::number(ga::ShipEnergy) <= 1);
  put(_BlinkBank, "_BlinkBank", ga::isNumber(ga::ScrapBank) && ga::number(ga::ScrapBank) <= -1);
}

// The flags are refreshed with each draw, but they do not change this frame's fonts: blinkFonts
// reads them when it next swaps.
void Self::drawHud(rt::Args a) {
  orlinth::G* g = a.empty() ? nullptr : a[0].as<orlinth::G>().get();
  if (!g) return;
  updateBlinkFlags();
  g->translateToScreen();
  Script::setDrawingLayer(1, "interface_1");
  // Measures with the font currently set on g, so setFont has to come before the call. A text 40
  // wide ending at 269 is drawn from 229.
  const auto right = [g](const std::string& text, double endX, double y) {
    g->drawString(text, endX - widthIn(text, g->font), y);
  };
  g->setFont(Script::getFont(st::HudFont));
  right("DISTANCE", 269, 7);
  right(textOf(ga::DistanceToBOSS) + "pc", 269, 14);
  g->drawString("REPUTATION", 277, 7);
  g->drawString(app::TextUtils::processNumber(_DisplayReputation, "."), 277, 14);
  g->setFont(Script::getFont(st::TooltipFont));
  g->drawString("[" + textOf(ga::MinesInCargo) + "]", 144, 314);
  g->drawString("[" + textOf(ga::MissilesInCargo) + "]", 169, 310);
  g->setFont(Script::getFont(st::HighlightFont));
  right("SCRAP: " + app::TextUtils::processNumber(_DisplayScrap, "."), 268, 309);
  g->setFont(_FontBank);
  right("BANK: " + app::TextUtils::processNumber(_DisplayScrapBank, "."), 268, 319);
  g->setFont(_FontHULL);
  g->drawString("HULL: " + textOf(ga::ShipHull) + "/" + textOf(ga::ShipHullMAX), 278, 309);
  g->setFont(_FontEMP);
  const double energy = ga::number(ga::ShipEnergy);
  // Energy may be fractional and is shown rounded to the nearest whole number, halves upward: 2.5
  // reads 3 and 1.4 reads 1.
  g->drawString("ENERGY: " + rt::Value(static_cast<int64_t>(std::floor(energy + 0.5))).toString() + "/" +
                    textOf(ga::ShipEnergyCap),
                278, 319);
  // The flash goes last because it switches the drawing layer: text drawn after it would land on
  // "ambient_back". The fill colour is put back to black so that white does not carry over to
  // later drawing.
  if (_Explosionflash) {
    Script::setDrawingLayer(1, "ambient_back");
    g->fillColor = 0xFFFFFF;
    g->fillRect(0, 0, Script::getScreenWidth(), Script::getScreenHeight());
    g->fillColor = 0x000000;
  }
}

void Self::countDisplays() {
  // Moves a shown number one step per call toward the real one, so a payment of 25 scrap counts
  // down over 25 calls. Equal values, and attributes that are not numbers, are taken over
  // directly.
  const auto follow = [this](const ga::Number& name, double& field, const char* fieldName) {
    const rt::Value v = ga::get(name);
    if (v.isNumber() && v.toFloat() > field) put(field, fieldName, field + 1);
    else if (v.isNumber() && v.toFloat() < field) put(field, fieldName, field - 1);
    else put(field, fieldName, ga::number(name));
  };
  follow(ga::Reputation, _DisplayReputation, "_DisplayReputation");
  follow(ga::Scrap, _DisplayScrap, "_DisplayScrap");
  follow(ga::ScrapBank, _DisplayScrapBank, "_DisplayScrapBank");
}

// One blink cycle: normal fonts first, then after 250 ms the plain HUD font for each flagged
// read-out until the next call. Calls must be more than 250 ms apart for both halves to show.
void Self::blinkFonts() {
  put(_FontHULL, "_FontHULL", Script::getFont(st::HullValueFont));
  put(_FontEMP, "_FontEMP", Script::getFont(st::EnergyValueFont));
  put(_FontBank, "_FontBank", Script::getFont(st::HighlightFont));
  Script::runLater(250, task(this, [](Self* s) {
                     const auto hud = Script::getFont(st::HudFont);
                     if (s->_BlinkHULL) s->put(s->_FontHULL, "_FontHULL", hud);
                     if (s->_BlinkEMP) s->put(s->_FontEMP, "_FontEMP", hud);
                     if (s->_BlinkBank) s->put(s->_FontBank, "_FontBank", hud);
                   }));
}

// ---- the backdrop ----

void Self::_customEvent_RandomColor() {
  put(_RandomColor, "_RandomColor", static_cast<double>(Script::randomInt(0, 3)));
  put(_BackgroundColor, "_BackgroundColor", st::backgroundColor(static_cast<int>(_RandomColor)));
}

void Self::_customEvent_CreateAmbient() {
  // The colour must be rolled first, because the next line paints it and the storm flash later
  // returns to it.
  _customEvent_RandomColor();
  Script::setColorBackground(_BackgroundColor);
  Script::addBackground("nebula " + std::to_string(Script::randomInt(0, 4)), "bg0", 0);
  put(_bg0velocity, "_bg0velocity", 0.0);
  put(_bg0velocityDefaut, "_bg0velocityDefaut", _bg0velocity);
  Script::setScrollSpeedForBackground(1, "bg0", 0, _bg0velocity);
  // The back layer draws from images 0 to 4 and the front from 5 to 9, so the two never show the
  // same one. Both scroll speeds are 0, so the layers stand still.
  Script::addBackground("nebula " + std::to_string(Script::randomInt(5, 9)), "bg1", 2);
  put(_bg1velocity, "_bg1velocity", 0.0);
  put(_bg1velocityDefaut, "_bg1velocityDefaut", _bg1velocity);
  Script::setScrollSpeedForBackground(1, "bg1", 0, _bg1velocity);
  backdrop();
}

void Self::backdrop() {
  const double W = Script::getSceneWidth(), H = Script::getSceneHeight();
  const double cx = W * 0.5, cy = H * 0.5;
  // This comes to 2 for any positive width, for example 480 / 240, and the test avoids dividing 0
  // by 0. It serves as the x position for the pieces not placed at the centre.
  const double edge = W > 0 ? W / (W * 0.5) : 0;
  const auto make = [](const rt::Value& type, double x, double y) {
    createOnLayer(static_cast<int>(type.toInt()), x, y, "ambient_back");
  };
  for (int i = 0; i < 64; ++i)
    make(st::AmbientBackdropA, Script::randomInt(1, std::floor(W)), Script::randomInt(1, std::floor(H)));
  for (int i = 0; i < 3; ++i) {
    // B and C share one side of the outer pick and D holds the other, so D comes from either
    // result of the second call.
    const rt::Value inner = coin(st::AmbientBackdropB, st::AmbientBackdropC);
    const rt::Value other = coin(st::AmbientBackdropD, st::AmbientBackdropD);
    make(coin(inner, other), cx, cy);
  }
  for (int i = 0; i < 2; ++i) make(coin(st::AmbientBackdropC, st::AmbientBackdropE), edge, cy);
  // Ambient types other than these three, such as "storm", add no pieces of their own here.
  if (ga::textIs(ga::AmbientType, "meteors")) {
    for (int i = 0; i < 9; ++i) make(coin(coin(st::AmbientMeteorA, st::AmbientMeteorB), st::AmbientMeteorA), cx, cy);
    for (int i = 0; i < 5; ++i) make(st::AmbientMeteorA, edge, cy);
  } else if (ga::textIs(ga::AmbientType, "nebula")) {
    make(st::AmbientNebula, 0, 0);
  } else if (ga::textIs(ga::AmbientType, "wreckage")) {
    for (int i = 0; i < 9; ++i) make(coin(coin(st::AmbientWreckA, st::AmbientWreckB), st::AmbientWreckC), cx, cy);
    for (int i = 0; i < 5; ++i) make(coin(st::AmbientWreckA, st::AmbientWreckB), edge, cy);
  }
  if (!ga::textIs(ga::LandingShopType, "null"))
    make(st::ShopMarker, Script::randomInt(80, 128), Script::randomInt(48, 58));
}

void Self::_customEvent_storm_ambient() {
  Script::setColorBackground(0xFFFFFF);
  // The white lasts 100, 200 or 300 ms. The colour is read when the task runs, so the flash ends
  // on the backdrop colour current at that time.
  Script::runLater(Script::randomInt(1, 3) * 100, task(this, [](Self* s) {
                     Script::setColorBackground(s->_BackgroundColor);
                   }));
}

// ---- post-processing ----

void Self::_customEvent_ApplyShaders() {
  orlinth::Engine* e = Script::engine();
  // Clearing comes before the option check, so switching shaders off removes the active ones, and
  // repeated calls do not stack them.
  if (e) e->clearShaders();
  if (!ga::isTrue(ga::ShadersOnOff)) return;
  auto sharpen = std::make_shared<orlinth::SharpenShader>(0.3);
  auto bloom = std::make_shared<orlinth::BloomShader>();
  bloom->setProperty("lowThreshold", 0.8);
  bloom->setProperty("mediumThreshold", 0.7);
  bloom->setProperty("lowMultiplier", 0.002);
  bloom->setProperty("mediumMultiplier", 0.007);
  bloom->setProperty("highMultiplier", 0.008);
  sharpen->combine(bloom)->enable();
  // The bloom object is kept so that the low and high bloom events can tween the very shader that
  // was enabled here.
  put(_Bloom, "_Bloom", rt::Conv<decltype(bloom)>::to(bloom));
}

namespace {

// Does nothing when shaders are off or no bloom has been stored yet. The targets are absolute, so
// repeating a call settles on the same look instead of adding to it.
void tweenBloom(const rt::Value& held, double low, double medium, double lowM, double mediumM, double highM) {
  if (!ga::isTrue(ga::ShadersOnOff)) return;
  auto bloom = rt::Conv<std::shared_ptr<orlinth::BloomShader>>::from(held);
  if (!bloom) return;
  const auto ease = platform::tween::Expo::easeOut;
  bloom->tweenProperty("lowThreshold", low, 0.5, ease);
  bloom->tweenProperty("mediumThreshold", medium, 0.5, ease);
  bloom->tweenProperty("lowMultiplier", lowM, 0.5, ease);
  bloom->tweenProperty("mediumMultiplier", mediumM, 0.5, ease);
  bloom->tweenProperty("highMultiplier", highM, 0.5, ease);
}

}  // namespace

void Self::_customEvent_LowBloom() { tweenBloom(_Bloom, 0.9, 0.8, 0.001, 0.003, 0.004); }

// The reverse of the low setting: the low threshold drops to 0.6 and the high multiplier doubles
// from 0.008 to 0.016.
void Self::_customEvent_HiBloom() { tweenBloom(_Bloom, 0.6, 0.5, 0.006, 0.012, 0.016); }

// ---- departure ----

void Self::_customEvent_StormCloudOut() {
  // Both delays count from this call, so the jump effect starts 700 ms after the cloud. The effect
  // is told its direction as soon as it is created.
  Script::runLater(100, task(this, [](Self*) { createOnLayer(st::StormCloudOut, 0, 0, "ambient_back"); }));
  Script::runLater(800, task(this, [](Self*) {
                     if (ActorPtr out = createOnLayer(st::FtlJumpEffect, 0, 0, "ambient_back"))
                       out->setActorValue("JumpOUT", "out");
                   }));
}

}  // namespace scripts
