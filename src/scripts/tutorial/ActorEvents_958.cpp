/*
 * Puts two listeners on a button actor: one restarts the scene on a mouse release, the other runs
 * at each draw, sets the button's opacity and paints the hint while the mouse is over it. Neither
 * keeps state between calls; the hover test is made afresh each time. Without an actor nothing is
 * registered.
 */
#include "scripts/tutorial/ActorEvents_958.h"

#include "app/TextUtils.h"
#include "orlinth/Engine.h"
#include "orlinth/graphics/G.h"
#include "orlinth/graphics/transitions/FadeTransitions.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/tutorial/TutorialIds.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_958;
using namespace tutorial;

void Self::init() {
  if (!actor) return;
  addMouseOverActorListener(actor, whileEnabled(this, [](rt::Args a) {
                              // Only the release counts, and a running transition blocks it, so
                              // repeated clicks do not stack restarts.
                              if (mouseStateOf(a) != MouseState::Released || Script::isTransitioning()) return;
                              // The hull is refilled before the reload so that the restarted
                              // battle begins with it full.
                              if (Script::getCurrentSceneName() == "Combat Scene") ga::copy(ga::ShipHull, ga::ShipHullMAX);
                              Script::playSoundOnChannel(Script::getSound(ClickSound), 6);
                              Script::reloadCurrentScene(std::make_shared<orlinth::FadeOutTransition>(1, 0xFF000000u),
                                                         std::make_shared<orlinth::FadeInTransition>(1, 0xFF000000u));
                            }));
  addWhenDrawingListener(nullptr, whileEnabled(this, [this](rt::Args a) {
                           auto* g = a.empty() ? nullptr : a[0].as<orlinth::G>().get();
                           if (!g) return;
                           if (!actor->isMouseOver()) {
                             actor->setAlpha(0.5);
                             return;
                           }
                           actor->setAlpha(1.0);
                           g->translateToScreen();
                           auto font = Script::getFont(TooltipFont);
                           g->setFont(font);
                           // Without a font both measures are 0. Otherwise the box is 5 wider than
                           // the text: a hint 120 wide gets a box of 125.
                           const double w = font ? app::TextUtils::getTextWidth(Hint, *font) : 0;
                           const double h = font ? font->getHeight() / orlinth::Engine::SCALE : 0;
                           const double x = actor->getX() + actor->getWidth(), y = actor->getYCenter() * 0.5;
                           g->alpha = 0.65;
                           g->fillRoundRect(x, y, w + 5, h, 15);
                           // The box is see-through at 0.65, so the alpha has to go back to 1.0 or
                           // the text would be faint too.
                           g->alpha = 1.0;
                           g->drawString(Hint, x + 2, y + 2 - h * 0.25);
                         }));
}

RT_REGISTER { orlinth::ScriptClass<Self>().eventSheet(Self::SHEET_ID, "ActorEvents_958"); }

}  // namespace scripts
