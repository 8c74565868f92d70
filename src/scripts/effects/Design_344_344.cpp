/*
 * Picks a random look and size for a background sprite, sets it drifting and later flings it off
 * screen. init branches on the game attribute EndingType: with the text "null" the sprite grows
 * and may drift, otherwise it takes its size almost at once and stays in place. The jump is
 * noticed by polling: the update listener copies JumpNow into _JUMPNOW, and the change listener on
 * that name calls ftl_effect. That leads through two delays to streak, which reuses the size drawn
 * in init.
 */
#include "scripts/effects/Design_344_344.h"

#include <cmath>

#include "scripts/GameAttributes.h"
#include "scripts/effects/EffectKit.h"

namespace scripts {

using orlinth::Script;
using Self = Design_344_344;

void Self::init() {
  // The default maximum of 4.0 gives the bounds 0 and 4; the actor needs an animation named for
  // each number that can be drawn.
  put(_RandomSprite, "_RandomSprite", static_cast<double>(Script::randomInt(0, std::floor(_MaximumNumberofSprites))));
  actor->setAnimation("Animation " + std::to_string(static_cast<int>(_RandomSprite)));
  if (ga::textIs(ga::EndingType, "null")) {
    actor->growTo(0.25, 0.25, 0.01, fx::tw::Linear::easeNone);
    actor->moveToTop();
    double size;
    // Sizes are percentages, divided by 100 for the scale. _IsnotStar is tested first and wins if
    // both flags are set: it gives 120 to 200, a star 25 to 75, the rest 110 to 150.
    if (_IsnotStar) size = 20 * Script::randomInt(1, 5) + 100;
    else if (_IsStar) size = 25 * Script::randomInt(1, 3);
    else size = 10 * Script::randomInt(1, 5) + 100;
    put(_randomsize, "_randomsize", size);
    actor->growTo(size / 100, size / 100, 2, fx::tw::Expo::easeOut);
    if (!_IsStar) {
      const double sw = std::floor(Script::getScreenWidth()), sh = std::floor(Script::getScreenHeight());
      // A shop keeps sprites off its right and bottom margins: on a screen 800 wide the upper
      // bound for x is 700 there and 800 elsewhere.
      put(_FinalPositionX, "_FinalPositionX", static_cast<double>(Script::randomInt(100, _IsShop ? std::floor(sw - 100) : sw)));
      put(_FinalPositionY, "_FinalPositionY", static_cast<double>(Script::randomInt(50, _IsShop ? std::floor(sh - 64) : sh)));
      actor->moveTo(_FinalPositionX, _FinalPositionY, 2, fx::tw::Expo::easeOut);
    }
  } else {
    // Here _IsStar alone decides, and _IsnotStar is not looked at.
    const double size = _IsStar ? 25 * Script::randomInt(1, 3) : 20 * Script::randomInt(1, 5) + 100;
    put(_randomsize, "_randomsize", size);
    actor->growTo(size / 100, size / 100, 0.01, fx::tw::Linear::easeNone);
  }
  addWhenUpdatedListener(actor, whileEnabled(this, [this] { put(_JUMPNOW, "_JUMPNOW", ga::isTrue(ga::JumpNow)); }));
  addPropertyChangeListener("_JUMPNOW", rt::Value(""), whileEnabled(this, [this](rt::Args a) {
                              // The change back to false arrives here too and must not start a
                              // streak.
                              if (!a.empty() && a[0].isBool() && a[0].toBool()) _customEvent_ftl_effect();
                            }));
}

void Self::_customEvent_ftl_effect() {
  fx::later(this, actor, 210, [this] {
    // Once streak has set this flag, later jump signals leave the sprite alone.
    if (_Isstarmoving) return;
    fx::later(this, actor, coinToss(0.01, 0.02) * 1000, [this] { streak(); });
  });
}

void Self::streak() {
  put(_Isstarmoving, "_Isstarmoving", true);
  const double sw = Script::getScreenWidth(), sh = Script::getScreenHeight();
  const double w = actor->getWidth(), h = actor->getHeight();
  // The sprite leaves on the side it is nearer to, with its own size added to the distance. At a
  // screen width of 800 and a sprite width of 50, x 100 leads to -650 and x 500 to 1450.
  put(_FTLX, "_FTLX", actor->getX() < sw * 0.5 ? -(w + 600) : w + 600 + sw);
  put(_FTLY, "_FTLY", actor->getY() < sh * 0.5 ? -(h + 480) : h + 480 + sh);
  actor->moveTo(_FTLX, _FTLY, 2, fx::tw::Expo::easeOut);
  // A star gains 200 points and the others 100: a star of 50 and another sprite of 150 both end at
  // a scale of 2.5.
  const double s = _IsStar ? (200 + _randomsize) / 100 : (_randomsize + 100) / 100;
  actor->growTo(s, s, 2, fx::tw::Expo::easeOut);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Random Sprite", &Self::_RandomSprite, "number", 0.0)
      .attr("random size", &Self::_randomsize, "number", 100.0)
      .attr("Star Speed", &Self::_StarSpeed, "number", 3.0)
      .attr("Maximum Number of Sprites", &Self::_MaximumNumberofSprites, "number", 4.0)
      .attr("Is star moving?", &Self::_Isstarmoving, "boolean", false)
      .attr("star speed defaut", &Self::_starspeeddefaut, "number", 0.0)
      .attrAs("Is not Huge", "_IsnotStar", &Self::_IsnotStar, "boolean", true)
      .attr("Is Star", &Self::_IsStar, "boolean", false)
      .attr("Final Position X", &Self::_FinalPositionX, "number", 0.0)
      .attr("Final Position Y", &Self::_FinalPositionY, "number", 0.0)
      .attr("FTL X", &Self::_FTLX, "number", 0.0)
      .attr("FTL Y", &Self::_FTLY, "number", 0.0)
      .attr("JUMP NOW", &Self::_JUMPNOW, "boolean", false)
      .attr("Is Shop?", &Self::_IsShop, "boolean", false);
}

}  // namespace scripts
