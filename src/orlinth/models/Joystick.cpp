/*
 * Turns pointer events from the stage into a direction and a distance that scripts poll by
 * joystick number. addJoystick builds an object, attaches its stage handlers and enters it in the
 * shared table, where the static calls look it up. A press claims the joystick by storing its
 * touch id, moves with that id shift the knob and update both readings, and the matching release
 * resets them. The centre is kept in root pixels while pointer positions also contain the view
 * offsets, so the offsets are added or taken off wherever the two meet.
 */
#include "orlinth/models/Joystick.h"

#include <cmath>

#include "orlinth/Engine.h"
#include "platform/Assets.h"
#include "platform/Multitouch.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"

namespace orlinth {
namespace {

constexpr double PI = 3.1415926535;  // the value the directions are measured with

// Measures the bitmap data; without an image or data the size is 0, so centreImage then puts the
// image's corner on the given point.
double imageWidth(const platform::Bitmap* image) {
  return image && image->bitmapData() ? image->bitmapData()->width() : 0;
}
double imageHeight(const platform::Bitmap* image) {
  return image && image->bitmapData() ? image->bitmapData()->height() : 0;
}

}  // namespace

Joystick::~Joystick() { detach(); }

// Divides out the screen scale: with a scale of 2, stage x 300 becomes 150. A scale of 0 counts as
// 1, which avoids a division by zero.
platform::Point Joystick::pointer(double stageX, double stageY) const {
  const double sx = Engine::screenScaleX != 0 ? Engine::screenScaleX : 1;
  const double sy = Engine::screenScaleY != 0 ? Engine::screenScaleY : 1;
  return {stageX / sx, stageY / sy};
}

void Joystick::centreImage(platform::Bitmap* image, double x, double y) const {
  if (!image) return;
  image->setX(x - imageWidth(image) / 2);
  image->setY(y - imageHeight(image) / 2);
}

void Joystick::showImages(bool shown) {
  if (outerImage) outerImage->setVisible(shown);
  if (innerImage) innerImage->setVisible(shown);
}

void Joystick::applyAlpha(bool pressed) {
  if (outerImage) outerImage->setAlpha(pressed ? outerAlphaWhenPressed : outerAlphaWhenReleased);
  if (innerImage) innerImage->setAlpha(pressed ? innerAlphaWhenPressed : innerAlphaWhenReleased);
}

// The joystick must already be owned by a shared_ptr, since weak_from_this would otherwise give an
// empty pointer and the handlers would do nothing. The table is made before the stage is checked,
// so addJoystick can use it even without a stage.
void Joystick::start() {
  if (!initialized) {
    initialized = true;
    joystickMap = std::make_shared<std::map<int, std::shared_ptr<Joystick>>>();
    viewOffsetX = Engine::screenOffsetX;
    viewOffsetY = Engine::screenOffsetY;
  }
  platform::Stage* stage = Engine::stage;
  // A non-zero first id means the handlers are attached; a second start must not add another set,
  // because detach knows only three ids.
  if (!stage || handlerIds_[0]) return;
  stage_ = stage->weak_from_this();
  // The handlers capture a weak pointer, so the stage's listeners do not keep a removed joystick
  // alive.
  std::weak_ptr<Joystick> self = weak_from_this();
  // Remembered because detach has to name the same event types that were used here.
  touchHandlers_ = platform::Multitouch::supportsTouchEvents();
  if (touchHandlers_) {
    using platform::TouchEvent;
    platform::Multitouch::inputMode = platform::MultitouchInputMode::TOUCH_POINT;
    handlerIds_[0] = stage->addEventListener(TouchEvent::TOUCH_BEGIN, [self](platform::Event& e) {
      auto& t = static_cast<TouchEvent&>(e);
      if (auto j = self.lock()) j->onBegin(t.stageX, t.stageY, t.touchPointID);
    });
    handlerIds_[1] = stage->addEventListener(TouchEvent::TOUCH_MOVE, [self](platform::Event& e) {
      auto& t = static_cast<TouchEvent&>(e);
      if (auto j = self.lock()) j->onMove(t.stageX, t.stageY, t.touchPointID);
    });
    handlerIds_[2] = stage->addEventListener(TouchEvent::TOUCH_END, [self](platform::Event& e) {
      auto& t = static_cast<TouchEvent&>(e);
      if (auto j = self.lock(); j && t.touchPointID == j->joystickTouchID) j->onEnd(t.touchPointID);
    });
  } else {
    using platform::MouseEvent;
    handlerIds_[0] = stage->addEventListener(MouseEvent::MOUSE_DOWN, [self](platform::Event& e) {
      auto& m = static_cast<MouseEvent&>(e);
      if (auto j = self.lock()) j->onBegin(m.stageX, m.stageY, 0);
    });
    handlerIds_[1] = stage->addEventListener(MouseEvent::MOUSE_MOVE, [self](platform::Event& e) {
      auto& m = static_cast<MouseEvent&>(e);
      if (auto j = self.lock()) j->onMove(m.stageX, m.stageY, 0);
    });
    handlerIds_[2] = stage->addEventListener(MouseEvent::MOUSE_UP, [self](platform::Event&) {
      if (auto j = self.lock(); j && j->joystickTouchID == 0) j->onEnd(0);
    });
  }
}

// Can be called repeatedly: the ids are zeroed at the end, and a zero first id returns at once. If
// the stage is already gone, only the ids are cleared.
void Joystick::detach() {
  if (!handlerIds_[0]) return;
  if (auto stage = stage_.lock()) {
    using platform::MouseEvent;
    using platform::TouchEvent;
    // The order in both arrays must match the order in which start fills handlerIds_: begin, move,
    // end.
    const char* types[3] = {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_UP};
    const char* touches[3] = {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_MOVE, TouchEvent::TOUCH_END};
    for (int i = 0; i < 3; ++i) stage->removeEventListener(touchHandlers_ ? touches[i] : types[i], handlerIds_[i]);
  }
  handlerIds_[0] = handlerIds_[1] = handlerIds_[2] = 0;
}

void Joystick::stop() {
  detach();
  joystickMap = nullptr;
  initialized = false;
}

// Claims a free joystick for one touch; further touches are ignored until onEnd frees it. A press
// outside the ring or the touch region returns before any state changes.
void Joystick::onBegin(double stageX, double stageY, int touchID) {
  if (joystickTouchID != -1) return;
  const platform::Point p = pointer(stageX, stageY);
  if (joystickType == fixedCenter) {
    const platform::Point c(center.x + viewOffsetX, center.y + viewOffsetY);
    if (platform::Point::distance(c, p) > outerRadius) return;
    // The id has to be stored before onMove is called, because onMove ignores a joystick that
    // nobody holds. The call makes the first press count as a deflection already.
    joystickTouchID = touchID;
    onMove(stageX, stageY, touchID);
  } else if (joystickType == showWherePressed) {
    const platform::Rectangle& r = joystickBounds;
    if (p.x < r.left() || p.x > r.right() || p.y < r.top() || p.y > r.bottom()) return;
    // The ring and knob jump to the press, so the pointer starts at the centre and the distance
    // stays 0 until the first move.
    center = platform::Point(p.x - viewOffsetX, p.y - viewOffsetY);
    centreImage(outerImage.get(), center.x, center.y);
    centreImage(innerImage.get(), center.x, center.y);
    if (hideWhenReleased) showImages(true);
    joystickTouchID = touchID;
  } else {
    return;
  }
  isPressed = true;
  applyAlpha(true);
}

// Updates the knob, distance and direction from the pointer, for the holding touch only. The
// pointer may leave the ring without losing its hold; the knob then stays at the limit.
void Joystick::onMove(double stageX, double stageY, int touchID) {
  if (joystickTouchID == -1 || touchID != joystickTouchID) return;
  const platform::Point p = pointer(stageX, stageY);
  const platform::Point c(center.x + viewOffsetX, center.y + viewOffsetY);
  double d = platform::Point::distance(c, p);
  // The angle runs from the pointer back to the centre, which is why the knob is placed by
  // subtracting the cosine and sine below and why 180 is added to the final direction.
  const double angle = std::atan2(c.y - p.y, c.x - p.x);
  const double travel = outerRadius - innerRadius;
  if (d > travel) {
    centreImage(innerImage.get(), center.x - std::cos(angle) * travel, center.y - std::sin(angle) * travel);
    d = travel;
  } else {
    centreImage(innerImage.get(), p.x - viewOffsetX, p.y - viewOffsetY);
  }
  // With a travel of 30, a pointer 15 away gives 0.5, and one 80 away was cut to 30 above and
  // gives 1.
  joystickDistance = d / travel;
  // Adding 180 turns the angle round and shifts it to a range of about 0 to 360. With y down, a
  // pointer straight below gives -90 + 180 = 90, one to the left 180, one above 270, and one
  // exactly to the right about 360 rather than 0.
  joystickDirection = angle * 180 / PI + 180;
}

void Joystick::onEnd(int touchID) {
  if (joystickTouchID == -1 || touchID != joystickTouchID) return;
  joystickTouchID = -1;
  isPressed = false;
  applyAlpha(false);
  // Reads the centre back from the ring's position. This returns the same point as long as
  // outerRadius is half the ring image's width, which is what setJoystickImage makes it.
  if (outerImage) center = platform::Point(outerImage->x() + outerRadius, outerImage->y() + outerRadius);
  centreImage(innerImage.get(), center.x, center.y);
  if (hideWhenReleased) showImages(false);
  joystickDistance = 0;
  joystickDirection = joystickDefaultDirection;
}

// ---- the table ----

std::shared_ptr<Joystick> Joystick::find(int number) {
  if (!joystickMap) return nullptr;
  auto it = joystickMap->find(number);
  return it == joystickMap->end() ? nullptr : it->second;
}

// Takes the images off the display list but keeps the pointers, so the bitmaps live on until the
// joystick itself goes.
void Joystick::removeImages() {
  for (auto* image : {&outerImage, &innerImage}) {
    if (*image && (*image)->parent()) (*image)->parent()->removeChild(image->get());
  }
}

// Replaces a joystick that already has this number. The position and the touch region come in
// scene pixels; the region matters only for showWherePressed.
void Joystick::addJoystick(int number, double x, double y, int type, double regionX, double regionY,
                           double regionWidth, double regionHeight, bool hide) {
  if (find(number)) removeJoystick(number);
  auto j = std::make_shared<Joystick>();
  // Must come before the insertion below, as the first start creates the table.
  j->start();
  j->joystickType = type;
  j->id = number;
  j->joystickTouchID = -1;
  j->joystickDistance = j->joystickDirection = j->joystickDefaultDirection = 0;
  j->center = platform::Point(x * Engine::SCALE, y * Engine::SCALE);
  (*joystickMap)[number] = j;
  // These calls find the joystick by number, so it has to be in the table by now. The ring goes
  // first because the knob's innerRadius is worked out from outerRadius.
  setJoystickImage(number, true, "outer-joystick");
  setJoystickImage(number, false, "inner-joystick");
  j->outerAlphaWhenReleased = j->outerAlphaWhenPressed = 1;
  j->innerAlphaWhenReleased = j->innerAlphaWhenPressed = 1;
  if (type == showWherePressed) setTouchRegionForRJ(number, regionX, regionY, regionWidth, regionHeight);
  if (hide) alwaysHideRJ(number);
}

void Joystick::removeJoystick(int number) {
  // The local pointer keeps the object alive after the erase, so its handlers and images can still
  // be removed.
  auto j = find(number);
  if (!j) return;
  joystickMap->erase(number);
  j->detach();
  j->removeImages();
}

std::string Joystick::imagePath(const std::string& name) {
  const char* suffix = Engine::SCALE == 1 ? ".png" : Engine::SCALE == 1.5 ? "@1.5x.png"
                                                   : Engine::SCALE == 2 ? "@2x.png"
                                                                        : "@4x.png";
  return "assets/data/" + name + suffix;
}

void Joystick::setJoystickImage(int number, bool ring, const std::string& imageName) {
  auto j = find(number);
  if (!j) return;
  auto data = platform::Assets::getBitmapData(imagePath(imageName));
  std::shared_ptr<platform::Bitmap>& slot = ring ? j->outerImage : j->innerImage;
  // The old bitmap must leave its parent before the slot is overwritten, or it would stay on
  // screen with no pointer here to remove it.
  if (slot && slot->parent()) slot->parent()->removeChild(slot.get());
  slot = platform::Bitmap::create(data);
  j->centreImage(slot.get(), j->center.x, j->center.y);
  if (Engine::engine && Engine::engine->root) Engine::engine->root->addChild(slot);
  // A ring 100 wide and a knob 60 wide give outerRadius 50 and innerRadius 50 - 30 = 20, so onMove
  // lets the knob travel 50 - 20 = 30. Setting a new ring alone leaves innerRadius as it was.
  if (ring)
    j->outerRadius = imageWidth(slot.get()) / 2;
  else
    j->innerRadius = j->outerRadius - imageWidth(slot.get()) / 2;
}

void Joystick::setJoystickCenter(int number, double x, double y) {
  auto j = find(number);
  if (!j) return;
  j->center = platform::Point(x * Engine::SCALE, y * Engine::SCALE);
  j->centreImage(j->outerImage.get(), j->center.x, j->center.y);
  j->centreImage(j->innerImage.get(), j->center.x, j->center.y);
}

double Joystick::getJoystickCenter(int number, bool xAxis) {
  auto j = find(number);
  if (!j) return 0;
  return (xAxis ? j->center.x : j->center.y) / Engine::SCALE;
}

// Changes only the number, not the image. Either radius alters the knob's travel, and outerRadius
// is also the press area of a fixed joystick.
void Joystick::setJoystickRadius(int number, bool outer, double radius) {
  auto j = find(number);
  if (!j) return;
  (outer ? j->outerRadius : j->innerRadius) = radius * Engine::SCALE;
}

double Joystick::getJoystickRadius(int number, bool inner) {
  auto j = find(number);
  if (!j) return 0;
  return (inner ? j->innerRadius : j->outerRadius) / Engine::SCALE;
}

void Joystick::setJoystickAlpha(int number, bool ring, double alpha, bool released) {
  auto j = find(number);
  if (!j) return;
  if (ring)
    (released ? j->outerAlphaWhenReleased : j->outerAlphaWhenPressed) = alpha;
  else
    (released ? j->innerAlphaWhenReleased : j->innerAlphaWhenPressed) = alpha;
  // The released alpha shows at once; a pressed alpha waits for the next applyAlpha(true) in
  // onBegin.
  if (released) {
    auto& image = ring ? j->outerImage : j->innerImage;
    if (image) image->setAlpha(alpha);
  }
}

void Joystick::alwaysHideRJ(int number) {
  auto j = find(number);
  if (!j) return;
  j->hideWhenReleased = true;
  j->showImages(false);
}

// Sets the current reading too, so polling gives the new default before any press; onEnd later
// returns to it.
void Joystick::setDefaultDirection(int number, double direction) {
  auto j = find(number);
  if (!j) return;
  j->joystickDefaultDirection = direction;
  j->joystickDirection = direction;
}

bool Joystick::isJoystickPressed(int number) {
  auto j = find(number);
  return j && j->isPressed;
}

double Joystick::getJoystickDisDir(int number, bool distance) {
  auto j = find(number);
  if (!j) return 0;
  return distance ? j->joystickDistance : j->joystickDirection;
}

void Joystick::setTouchRegionForRJ(int number, double x, double y, double width, double height) {
  auto j = find(number);
  if (!j || j->joystickType != showWherePressed) return;
  // The view offset is added because onBegin compares the bounds with pointer positions. With
  // scale 2 and offset 5, x 10 is stored as 10 * 2 + 5 = 25, and the getter gives back (25 - 5) /
  // 2 = 10.
  j->joystickBounds = platform::Rectangle(x * Engine::SCALE + viewOffsetX, y * Engine::SCALE + viewOffsetY,
                                          width * Engine::SCALE, height * Engine::SCALE);
}

double Joystick::getTouchRegionPropertyForRJ(int number, int which) {
  auto j = find(number);
  if (!j || j->joystickType != showWherePressed) return 0;
  const platform::Rectangle& r = j->joystickBounds;
  switch (which) {
    case 1:
      return (r.x - viewOffsetX) / Engine::SCALE;
    case 2:
      return (r.y - viewOffsetY) / Engine::SCALE;
    case 3:
      return r.width / Engine::SCALE;
    // Any value other than 1, 2 or 3 gives the height.
    default:
      return r.height / Engine::SCALE;
  }
}

// Handlers and images are removed before the table is dropped, since afterwards the joysticks can
// no longer be reached by number. Clearing `initialized` makes the next start build a table and
// read the offsets again.
void Joystick::reset() {
  if (joystickMap) {
    for (auto& [number, j] : *joystickMap) {
      j->detach();
      j->removeImages();
    }
  }
  joystickMap = nullptr;
  initialized = false;
  viewOffsetX = viewOffsetY = 0;
}

}  // namespace orlinth
