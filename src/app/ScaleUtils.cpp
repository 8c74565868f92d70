/*
 * Sets and reads the two scale factors stored on an actor, and derives sizes and positions from
 * them. scale and setScale write the factors; the other functions only read them, and scaledCoord
 * passes the actor's position through offset. The accepted keys differ from function to function,
 * and an unknown key raises no error but falls through to the last case.
 */
#include "app/ScaleUtils.h"

#include <cmath>

#include "orlinth/models/Actor.h"
#include "runtime/Function.h"
#include "runtime/Registry.h"

namespace app {
namespace {
// The size rounded to an even number of pixels toward zero.
double even(double n) { return n - std::fmod(n, 2.0); }
}  // namespace

void ScaleUtils::scale(const std::string& key, double percent, orlinth::Actor& actor) {
  const double s = percent / 100;
  if (key == "width") {
    actor.realScaleX = s;
  } else if (key == "height") {
    actor.realScaleY = s;
  } else {
    actor.realScaleX = s;
    actor.realScaleY = s;
  }
}

// A size of 50 on an actor 200 wide and 100 high gives 0.25 across and 0.5 down. With both axes
// set, the result is therefore a square of that size, whatever the actor's proportions.
void ScaleUtils::setScale(const std::string& key, double size, orlinth::Actor& actor) {
  if (key == "width") {
    actor.realScaleX = size / actor.getWidth();
  } else if (key == "height") {
    actor.realScaleY = size / actor.getHeight();
  } else {
    actor.realScaleX = size / actor.getWidth();
    actor.realScaleY = size / actor.getHeight();
  }
}

double ScaleUtils::getScale(const std::string& key, const orlinth::Actor& actor) {
  // Only "h" selects the vertical factor; "height", the key of scale and setScale, gives the
  // horizontal one here.
  return 100 * (key == "h" ? actor.realScaleY : actor.realScaleX);
}

bool ScaleUtils::isScaled(const orlinth::Actor& actor) {
  return !(actor.realScaleX == 1) || !(actor.realScaleY == 1);  // a NaN scale counts as scaled
}

double ScaleUtils::scaledSize(const std::string& key, const orlinth::Actor& actor) {
  if (key == "halfwidth") return actor.getWidth() * actor.realScaleX * 0.5;
  if (key == "halfheight") return actor.getHeight() * actor.realScaleY * 0.5;
  if (key == "height") return actor.getHeight() * actor.realScaleY;
  return actor.getWidth() * actor.realScaleX;
}

double ScaleUtils::offset(double value, const std::string& key, const orlinth::Actor& actor) {
  // At scale 2 a width of 65 counts as 64, so the value moves by -32: 100 becomes 68. Half of an
  // even size is a whole number, and at scale 1 the value stays unchanged.
  const double xr = (actor.realScaleX - 1) * even(actor.getWidth()) * -0.5 + value;
  const double yr = (actor.realScaleY - 1) * even(actor.getHeight()) * -0.5 + value;
  if (key == "xr") return xr;
  if (key == "yr") return yr;
  // The negation covers the whole sum, value included: 68 becomes -68, not 132.
  if (key == "ya") return -yr;
  return -xr;
}

// Asks offset only for "xr" and "yr", so the result is never the negated form.
double ScaleUtils::scaledCoord(const std::string& key, const orlinth::Actor& actor) {
  if (key == "xs") return offset(actor.getScreenX(), "xr", actor);
  if (key == "ys") return offset(actor.getScreenY(), "yr", actor);
  if (key == "y") return offset(actor.getY(), "yr", actor);
  return offset(actor.getX(), "xr", actor);
}

// The functions take the actor by reference, so null is handled here: the setters do nothing,
// isScaled is false, offset returns its value unchanged and the other readers give 0.
RT_REGISTER {
  // Static operations by name: function values in the class's table.
  auto& meta = rt::Registry::instance().add(ScaleUtils::CLASS_NAME).meta();
  using A = std::shared_ptr<orlinth::Actor>;
  meta["scale"] = rt::Value(rt::fn([](std::string k, double p, A a) {
    if (a) ScaleUtils::scale(k, p, *a);
  }));
  meta["setScale"] = rt::Value(rt::fn([](std::string k, double s, A a) {
    if (a) ScaleUtils::setScale(k, s, *a);
  }));
  meta["getScale"] = rt::Value(rt::fn([](std::string k, A a) { return a ? ScaleUtils::getScale(k, *a) : 0.0; }));
  meta["isScaled"] = rt::Value(rt::fn([](A a) { return a && ScaleUtils::isScaled(*a); }));
  meta["scaledSize"] = rt::Value(rt::fn([](std::string k, A a) { return a ? ScaleUtils::scaledSize(k, *a) : 0.0; }));
  meta["offset"] =
      rt::Value(rt::fn([](double v, std::string k, A a) { return a ? ScaleUtils::offset(v, k, *a) : v; }));
  meta["scaledCoord"] =
      rt::Value(rt::fn([](std::string k, A a) { return a ? ScaleUtils::scaledCoord(k, *a) : 0.0; }));
}

}  // namespace app
