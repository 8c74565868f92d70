/*
 * Runs the closing scene of the training as a two-step exit. Setup clears leftovers of the
 * previous scene, then hooks mouse and keyboard to one shared handler, so a click and a key press
 * count alike. The handler's first call arms the end state, which lets the drawing listener show
 * the prompt; a later call leaves for the start menu. Two timers drive the blink flag that the
 * drawing listener reads.
 */
#include "scripts/tutorial/SceneEvents_13.h"

#include "app/TextUtils.h"
#include "orlinth/Engine.h"
#include "orlinth/graphics/G.h"
#include "orlinth/graphics/shaders/StockShaders.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/tutorial/SceneSetup.h"
#include "scripts/tutorial/TutorialIds.h"

namespace scripts {

using orlinth::Script;
using Self = SceneEvents_13;
using namespace tutorial;

void Self::init() {
  scenesetup::clearInterruptedJump();
  _customEvent_ApplyShaders();
  Script::runLater(500, whileAlive(this, [] { Script::shoutToScene("_customEvent_ach_basic_training"); }));
  addMousePressedListener(whileEnabled(this, [this] { _customEvent_end(); }));
  addAnyKeyPressedListener(whileEnabled(this, [this] { _customEvent_end(); }));
  addWhenDrawingListener(nullptr, whileEnabled(this, [this](rt::Args a) {
                           auto* g = a.empty() ? nullptr : a[0].as<orlinth::G>().get();
                           if (!g || Script::isTransitioning() || !_EndofPart || !_blink) return;
                           g->translateToScreen();
                           auto font = Script::getFont(TitleFont);
                           g->setFont(font);
                           const double w = font ? app::TextUtils::getTextWidth(Prompt, *font) : 0;
                           g->drawString(Prompt, Script::getSceneWidth() * 0.5 - w * 0.5, 280);
                         }));
  // Two timers share one flag: this one sets it every 500 ms, the next clears it every 2000 ms.
  // The next 500 ms tick lights the prompt again, so it is dark for only a short part of each two
  // seconds.
  Script::runPeriodically(500, whileEnabled(this, [this] {
                            _blink = true;
                            propertyChanged("_blink", _blink);
                          }));
  Script::runPeriodically(2000, whileEnabled(this, [this] {
                            _blink = false;
                            propertyChanged("_blink", _blink);
                          }));
}

void Self::_customEvent_end() {
  ga::set(ga::TUTORIALDONE, true);
  // The test comes before the flag is set below, so the first press can only arm the exit. Presses
  // during the fade start no second switch, though they still click.
  if (_EndofPart && !Script::isTransitioning())
    switchSceneWithFades(StartMenuScene, 1, 0x000000, 1, 0xFFFFFF);
  Script::playSoundOnChannel(Script::getSound(ClickSound), 6);
  _EndofPart = true;
  propertyChanged("_EndofPart", _EndofPart);
}

void Self::_customEvent_ApplyShaders() {
  if (orlinth::Engine::engine) orlinth::Engine::engine->clearShaders();
  if (ga::isTrue(ga::ShadersOnOff)) std::make_shared<orlinth::GrainShader>()->enable();
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .eventSheet(Self::SHEET_ID, "SceneEvents_13")
      .attr("End of Part", &Self::_EndofPart, "boolean", false)
      .attr("blink", &Self::_blink, "boolean", false)
      .event("ApplyShaders", &Self::_customEvent_ApplyShaders)
      .event("end", &Self::_customEvent_end);
}

}  // namespace scripts
