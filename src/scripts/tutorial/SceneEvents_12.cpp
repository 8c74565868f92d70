/*
 * Steps through the slides of one tutorial part and then switches to the scene that follows it.
 * The part's name and the slide number live in game attributes, so they outlast this scene, and
 * each step looks the part up again in the Parts table. Input reaches the slides only while the
 * menu type is "null"; opening the pause panel changes that type and so locks them. At the last
 * slide _EndofPart arms the exit, and a further step forward takes it.
 */
#include "scripts/tutorial/SceneEvents_12.h"

#include "app/TextUtils.h"
#include "orlinth/Engine.h"
#include "orlinth/graphics/G.h"
#include "orlinth/graphics/shaders/StockShaders.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/tutorial/SceneSetup.h"
#include "scripts/tutorial/TutorialIds.h"

namespace scripts {

using orlinth::Script;
using Self = SceneEvents_12;
namespace tw = platform::tween;
using namespace tutorial;

namespace {

// Returns the table entry whose name equals the TutorialPart attribute, or null if none does;
// callers must check, since the attribute is free text.
const Part* currentPart() {
  const std::string part = ga::text(ga::TutorialPart);
  for (const Part& p : Parts)
    if (part == p.name) return &p;
  return nullptr;
}

void play(int sound, int channel) { Script::playSoundOnChannel(Script::getSound(sound), channel); }

// A slide number as the number it is: whole numbers stay integers.
rt::Value slideNumber(double n) {
  // For example 4.0 becomes the integer 4, while 4.5 stays as it is. The slide actor uses the
  // number's text as an animation name, so the form matters.
  return n == static_cast<double>(static_cast<int>(n)) ? rt::Value(static_cast<int>(n)) : rt::Value(n);
}

}  // namespace

void Self::init() {
  scenesetup::clearInterruptedJump();
  // "null" is the text for no open menu; takesSlideInput needs it, so a type left from an earlier
  // scene would lock the slides.
  ga::set(ga::MenuType, "null");
  ga::set(ga::PilotNAME, "Rookie");
  ga::set(ga::ShipNAME, "Training Ship");
  Script::hideTileLayer(1, "interface_0");
  _customEvent_ApplyShaders();
  Script::createRecycledActorOnLayer(Script::getActorType(ResetTrainingButton), 4, 4, 0, "2");
  if (const Part* p = currentPart()) {
    // The number is set before the slide actor is created, so an actor that reads it at creation
    // starts on the part's first slide.
    ga::set(ga::TutorialNumber, p->first);
    Script::createRecycledActorOnLayer(Script::getActorType(p->slideActor), 0, 0, 0, "0");
  }

  addWhenDrawingListener(nullptr, whileEnabled(this, [this](rt::Args a) {
                           auto* g = a.empty() ? nullptr : a[0].as<orlinth::G>().get();
                           if (!g || Script::isTransitioning() || !_EndofPart || !_blink) return;
                           g->translateToScreen();
                           auto font = Script::getFont(TitleFont);
                           g->setFont(font);
                           const double w = font ? app::TextUtils::getTextWidth(Prompt, *font) : 0;
                           g->drawString(Prompt, Script::getSceneWidth() * 0.5 - w * 0.5, 280);
                         }));
  // One timer only shows the prompt and the other only hides it, so after each hiding the next 500
  // ms tick brings it back.
  Script::runPeriodically(500, whileEnabled(this, [this] { put(_blink, "_blink", true); }));
  Script::runPeriodically(2000, whileEnabled(this, [this] { put(_blink, "_blink", false); }));
  addKeyStateListener("ESC QUIT", whileEnabled(this, [this](rt::Args a) {
                        if (!a.empty() && a[0].toBool()) _customEvent_PressButton();
                      }));
  addKeyStateListener("right", whileEnabled(this, [this](rt::Args a) {
                        if (a.size() > 1 && a[1].toBool() && takesSlideInput()) _customEvent_right();
                      }));
  addMousePressedListener(whileEnabled(this, [this] {
    if (takesSlideInput()) _customEvent_right();
  }));
  addKeyStateListener("left", whileEnabled(this, [this](rt::Args a) {
                        if (a.size() > 1 && a[1].toBool() && takesSlideInput()) _customEvent_left();
                      }));
}

bool Self::takesSlideInput() const { return ga::textIs(ga::MenuType, "null"); }

// Pushes the panel buttons sideways for 0.2 s and brings them back to 0, 0 in 0.1 s. That return
// point is fixed, so the buttons are expected to rest there. The timer holds a weak pointer, so a
// button removed meanwhile is skipped and not kept alive.
void Self::nudge(double dx) {
  forLiveMembers(PanelButtons, [dx](const orlinth::ActorPtr& a) {
    a->moveTo(dx, 0, 0.2, tw::Expo::easeIn);
    std::weak_ptr<orlinth::Actor> weak = a;
    Script::runLater(200, rt::Value(rt::fn([weak](rt::Args) {
                       if (auto b = weak.lock()) b->moveTo(0, 0, 0.1, tw::Expo::easeOut);
                     })),
                     a);
  });
}

// With slides 1 to 5, a step at 4 shows 5, the next one arms _EndofPart and the one after that
// switches scene. A number that is missing or outside the range is set to the last slide. Sound,
// blur and nudge come first, so they play even when no part is found.
void Self::_customEvent_right() {
  play(MenuOpenSound, 7);
  _customEvent_slide_blur();
  nudge(-8);
  const Part* p = currentPart();
  if (!p) return;
  const rt::Value n = ga::get(ga::TutorialNumber);
  if (n.isNumber() && n.toFloat() >= p->first && n.toFloat() <= p->last - 1) {
    ga::setValue(ga::TutorialNumber, slideNumber(n.toFloat() + 1));
    return;
  }
  // The part changes only when its scene switch can start: the engine refuses a switch while a transition runs
  // (the fade-in of this scene, the fade-out of a reset or of the change just made), and the part would then move on
  // without its scene. The prompt is not shown meanwhile either; the slide stays armed for the next press.
  if (_EndofPart && !Script::isTransitioning()) {
    // p still points to the old part after this write, so the scene and fade times below are the
    // ones that belong to the change. The transition check above also keeps StationScrap from
    // being paid twice.
    ga::set(ga::TutorialPart, p->next);
    if (p->nextScene == CombatScene) ga::set(ga::JumpNumber, 1);
    if (p->nextScene == StationScene) ga::add(ga::ScrapBank, StationScrap);
    play(JumpStartSound, 4);
    switchSceneWithFades(p->nextScene, p->fadeOut, 0xFFFFFF, p->fadeIn, 0xFFFFFF);
  }
  ga::set(ga::TutorialNumber, p->last);
  put(_EndofPart, "_EndofPart", true);
}

void Self::_customEvent_left() {
  play(MenuOpenSound, 7);
  _customEvent_slide_blur();
  nudge(8);
  put(_EndofPart, "_EndofPart", false);
  const Part* p = currentPart();
  if (!p) return;
  const rt::Value n = ga::get(ga::TutorialNumber);
  if (n.isNumber() && n.toFloat() >= p->first + 1 && n.toFloat() <= p->last) ga::setValue(ga::TutorialNumber, slideNumber(n.toFloat() - 1));
  else ga::set(ga::TutorialNumber, p->first);
}

// Blurs to radius 4 in 0.2 s and back to 0 in 0.1 s. _IsStarsMoving stays set for 510 ms (200 +
// 310), past the end of both tweens, so quick steps do not start overlapping blurs. The timer
// holds its own reference to the shader.
void Self::_customEvent_slide_blur() {
  auto blur = rt::Conv<std::shared_ptr<orlinth::BlurShader>>::from(_DirectionalBlur);
  if (!ga::isTrue(ga::ShadersOnOff) || _IsStarsMoving || !blur) return;
  put(_IsStarsMoving, "_IsStarsMoving", true);
  blur->tweenProperty("radius", 4, 0.2, tw::Expo::easeOut);
  Script::runLater(200, whileAlive(this, [this, blur] {
                     blur->tweenProperty("radius", 0, 0.1, tw::Expo::easeOut);
                     Script::runLater(310, whileAlive(this, [this] { put(_IsStarsMoving, "_IsStarsMoving", false); }));
                   }));
}

void Self::_customEvent_ApplyShaders() {
  // Old shaders are cleared before the setting is tested, so calling this with shaders switched
  // off removes those still running.
  if (orlinth::Engine::engine) orlinth::Engine::engine->clearShaders();
  if (!ga::isTrue(ga::ShadersOnOff)) return;
  auto blur = std::make_shared<orlinth::BlurShader>(0.0, 1.0, 0.0);  // horizontal, invisible at rest
  _DirectionalBlur = rt::Conv<decltype(blur)>::to(blur);
  propertyChanged("_DirectionalBlur", _DirectionalBlur);
  blur->combine(std::make_shared<orlinth::GrainShader>())->enable();
}

// Toggles the pause panel. It is denied with a sound while an event runs or another menu is open;
// "options" is let through because that is this panel's own type and the same key must close it.
void Self::_customEvent_PressButton() {
  const bool panelFree = ga::textIs(ga::MenuType, "null") || ga::textIs(ga::MenuType, "options");
  if (!ga::textIs(ga::EventType, "null") || !panelFree) {
    play(MenuOpenSound, 7);
    play(DeniedSound, 6);
    return;
  }
  if (!_CreatedMenu) {
    put(_CreatedMenu, "_CreatedMenu", true);
    put(_MenuisAnimating, "_MenuisAnimating", true);
    ga::set(ga::ShipStats, true);
    ga::set(ga::MenuType, "options");
    auto panel = createOnLayer(PauseStatusPanel, 154, 288, "ship_stats");
    put(_OptionsMenu, "_OptionsMenu", panel);
    if (panel) panel->moveTo(154, 20, 0.3, tw::Expo::easeOut);
    play(MenuOpenSound, 6);
    // The panel takes 300 ms to slide in; the flag lasts 420 ms, and a press in that time is
    // ignored so that closing cannot cut into the opening.
    Script::runLater(420, whileAlive(this, [this] { put(_MenuisAnimating, "_MenuisAnimating", false); }));
    return;
  }
  if (_MenuisAnimating) return;
  const auto closed = [this] {
    put(_MenuisAnimating, "_MenuisAnimating", false);
    put(_CreatedMenu, "_CreatedMenu", false);
    ga::set(ga::ShipStats, false);
    ga::set(ga::MenuType, "null");
  };
  if (!_OptionsMenu || !_OptionsMenu->isAlive()) {
    // The panel went by another way: the scene is free again at once (else the slides would stay locked).
    closed();
    return;
  }
  put(_MenuisAnimating, "_MenuisAnimating", true);
  // The menu type stays "options" until this timer fires, so the slides remain locked while the
  // panel is leaving.
  Script::runLater(420, whileAlive(this, closed));
  _OptionsMenu->say("Option Menu Interface", rt::Name("_customEvent_MenuOUT"), {});
  play(MenuOpenSound, 6);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .eventSheet(Self::SHEET_ID, Self::NAME)
      .attr("Created Menu?", &Self::_CreatedMenu, "boolean", false)
      .attr("Menu is Animating", &Self::_MenuisAnimating, "boolean", false)
      .attr("Options Menu", &Self::_OptionsMenu, "actor")
      .attr("End of Part", &Self::_EndofPart, "boolean", false)
      .attr("Is Stars Moving?", &Self::_IsStarsMoving, "boolean", false)
      .attr("Directional Blur", &Self::_DirectionalBlur, "shader")
      .attr("blink", &Self::_blink, "boolean", false)
      .event("ApplyShaders", &Self::_customEvent_ApplyShaders)
      .event("slide_blur", &Self::_customEvent_slide_blur)
      .event("PressButton", &Self::_customEvent_PressButton)
      .event("right", &Self::_customEvent_right)
      .event("left", &Self::_customEvent_left);
}

}  // namespace scripts
