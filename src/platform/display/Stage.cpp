/*
 * Turns mouse, keyboard and touch input into events on the display tree. Mouse and touch points
 * are hit-tested from the stage down to one target, while keys go to the focus without a hit test.
 * Mouse moves and presses first bring the hover up to date, then send their own event; a release
 * is matched with the press remembered for the same button to decide on a click. Listeners may
 * change the tree during a dispatch, so targets are held by shared pointers and checked again
 * afterwards.
 */
#include "platform/display/Stage.h"

#include <algorithm>

#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"

namespace platform {

Stage::Stage(int width, int height) : stageWidth_(width), stageHeight_(height) {}

void Stage::setStageSize(int width, int height) {
  if (width == stageWidth_ && height == stageHeight_) return;
  stageWidth_ = width;
  stageHeight_ = height;
  // Both sizes are stored before the dispatch, so listeners already read the new ones.
  Event e(Event::RESIZE);
  dispatchEvent(e);
}

namespace {

// Tests a whole subtree and ignores the mouse flags, which are the caller's concern. `toStage`
// maps the object's own space to the stage: with a container at x = 100 and a child at x = 10 in
// it, stage x = 115 is x = 5 in the child.
bool deepHit(const DisplayObject& obj, const Matrix& toStage, const Point& pt) {
  if (!obj.visible()) return false;
  Point local = toStage.inverted().transformPoint(pt);
  // Tested before content and children, so nothing outside the scroll rectangle can be hit.
  if (obj.scrollRect() && !obj.scrollRect()->containsPoint(local)) return false;
  if (obj.hitContent(local)) return true;
  if (auto* c = obj.asContainer())
    for (auto& child : c->children())
      if (deepHit(*child, child->matrixToParent().then(toStage), pt)) return true;
  return false;
}

// The deepest mouse-enabled interactive object under the point, inside the container.
DisplayObject* pick(const DisplayObjectContainer& c, const Matrix& toStage, const Point& pt, bool isStage) {
  Point local = toStage.inverted().transformPoint(pt);
  if (c.scrollRect() && !c.scrollRect()->containsPoint(local)) return nullptr;
  auto& kids = c.children();
  // Goes from last to first, so the later child wins where two overlap.
  for (int i = static_cast<int>(kids.size()) - 1; i >= 0; --i) {
    const DisplayObject& child = *kids[i];
    if (!child.visible()) continue;
    Matrix m = child.matrixToParent().then(toStage);
    if (auto* cc = child.asContainer()) {
      // With mouseChildren off, a hit on anything inside counts as a hit on the container itself.
      // With it on, a null result lets the search go on to the siblings below.
      if (cc->mouseChildren()) {
        if (DisplayObject* t = pick(*cc, m, pt, false)) return t;
      } else if (cc->mouseEnabled() && deepHit(child, m, pt)) {
        return const_cast<DisplayObject*>(&child);
      }
    } else if (deepHit(child, m, pt)) {
      // Shapes and bitmaps are not interactive: their container gets the event.
      if (child.isInteractive() && child.mouseEnabled()) return const_cast<DisplayObject*>(&child);
      // The stage is left out here so that the search continues below; hitTarget falls back to it
      // at the end.
      if (!isStage && c.mouseEnabled()) return const_cast<DisplayObjectContainer*>(&c);
    }
  }
  // The container's own drawing comes last, after all its children have missed.
  if (!isStage && c.mouseEnabled() && c.hitContent(local)) return const_cast<DisplayObjectContainer*>(&c);
  return nullptr;
}

std::vector<DisplayObject*> ancestry(DisplayObject* o) {
  std::vector<DisplayObject*> v;
  for (; o; o = o->parent()) v.push_back(o);
  return v;  // target first, root last
}

}  // namespace

DisplayObject* Stage::hitTarget(double x, double y) {
  DisplayObject* t = pick(*this, Matrix(), {x, y}, true);
  return t ? t : this;
}

void Stage::dispatchMouse(DisplayObject* target, const std::string& type, double x, double y, Modifiers mods,
                          int delta, bool bubbles) {
  if (!target) return;
  MouseEvent e(type, bubbles);
  e.stageX = x;
  e.stageY = y;
  Point local = target->globalToLocal({x, y});
  e.localX = local.x;
  e.localY = local.y;
  e.buttonDown = buttonDown_;
  e.delta = delta;
  e.ctrlKey = mods.ctrl;
  e.shiftKey = mods.shift;
  e.altKey = mods.alt;
  target->dispatchEvent(e);
}

void Stage::updateHover(DisplayObject* target, double x, double y, Modifiers mods) {
  auto oldSp = hover_.lock();
  DisplayObject* old = oldSp.get();
  if (old == target) return;
  // Only objects still on this stage count as hovered.
  if (old && old->stage() != this) old = nullptr;
  // An object that has left the stage gets no out events. Its chain is then empty, so everything
  // from the new target up to just below the stage gets ROLL_OVER.
  std::vector<DisplayObject*> oldChain = ancestry(old), newChain = ancestry(target);
  auto inChain = [](const std::vector<DisplayObject*>& v, DisplayObject* o) {
    return std::find(v.begin(), v.end(), o) != v.end();
  };
  // Holds both chains until the end, because a listener may drop the last other reference to an
  // object still to be notified.
  std::vector<std::shared_ptr<DisplayObject>> keep;
  for (auto* o : oldChain) if (auto sp = o->weak_from_this().lock()) keep.push_back(sp);
  for (auto* o : newChain) if (auto sp = o->weak_from_this().lock()) keep.push_back(sp);
  if (old) {
    dispatchMouse(old, MouseEvent::MOUSE_OUT, x, y, mods, 0);
    // Roll events stop at the first shared ancestor. Going from C (in B in A) to D (in A) sends
    // MOUSE_OUT to C, ROLL_OUT to C and B, then ROLL_OVER and MOUSE_OVER to D; A gets no roll
    // event.
    for (auto* o : oldChain) {
      if (inChain(newChain, o) || o == this) break;
      dispatchMouse(o, MouseEvent::ROLL_OUT, x, y, mods, 0, false);
    }
  }
  if (target) {
    std::vector<DisplayObject*> entering;
    for (auto* o : newChain) {
      if (inChain(oldChain, o) || o == this) break;  // the mouse never leaves the stage
      entering.push_back(o);
    }
    // Reversed, so that the outermost object is entered first.
    for (auto it = entering.rbegin(); it != entering.rend(); ++it)
      dispatchMouse(*it, MouseEvent::ROLL_OVER, x, y, mods, 0, false);
    dispatchMouse(target, MouseEvent::MOUSE_OVER, x, y, mods, 0);
  }
  hover_ = target ? target->weak_from_this() : std::weak_ptr<DisplayObject>();
}

void Stage::injectMouse(const std::string& typeIn, double x, double y, MouseButton button, Modifiers mods,
                        int wheelDelta) {
  std::string type = typeIn;
  // Right and middle types are reduced to the plain type plus a button, overriding the argument,
  // so the branches below handle one form.
  if (type == MouseEvent::RIGHT_MOUSE_DOWN) { type = MouseEvent::MOUSE_DOWN; button = MouseButton::Right; }
  else if (type == MouseEvent::RIGHT_MOUSE_UP) { type = MouseEvent::MOUSE_UP; button = MouseButton::Right; }
  else if (type == MouseEvent::MIDDLE_MOUSE_DOWN) { type = MouseEvent::MOUSE_DOWN; button = MouseButton::Middle; }
  else if (type == MouseEvent::MIDDLE_MOUSE_UP) { type = MouseEvent::MOUSE_UP; button = MouseButton::Middle; }

  mouseX_ = x;
  mouseY_ = y;
  DisplayObject* target = hitTarget(x, y);
  auto keep = target->weak_from_this().lock();
  // Indexes the per-button arrays, so the name tables below must keep the enum's order: Left,
  // Right, Middle.
  int b = static_cast<int>(button);

  if (type == MouseEvent::MOUSE_MOVE) {
    updateHover(target, x, y, mods);
    dispatchMouse(target, MouseEvent::MOUSE_MOVE, x, y, mods, 0);
  } else if (type == MouseEvent::MOUSE_DOWN) {
    // A press may come without a move before it; this sends the over events ahead of the press.
    updateHover(target, x, y, mods);
    static const char* downs[3] = {MouseEvent::MOUSE_DOWN, MouseEvent::RIGHT_MOUSE_DOWN,
                                   MouseEvent::MIDDLE_MOUSE_DOWN};
    // Set before the dispatch, so the event's buttonDown is already true. Only the left button
    // counts.
    if (button == MouseButton::Left) buttonDown_ = true;
    pressed_[b] = target->weak_from_this();
    pressedRaw_[b] = target;
    dispatchMouse(target, downs[b], x, y, mods, 0);
  } else if (type == MouseEvent::MOUSE_UP) {
    static const char* ups[3] = {MouseEvent::MOUSE_UP, MouseEvent::RIGHT_MOUSE_UP, MouseEvent::MIDDLE_MOUSE_UP};
    static const char* clicks[3] = {MouseEvent::CLICK, MouseEvent::RIGHT_CLICK, MouseEvent::MIDDLE_CLICK};
    if (button == MouseButton::Left) buttonDown_ = false;
    dispatchMouse(target, ups[b], x, y, mods, 0);
    // The raw pointer alone could match a new object at a freed one's address, so the weak one
    // must still be alive. The stage is exempt: if no shared_ptr owns it, its weak pointer is
    // empty.
    bool same = pressedRaw_[b] == target && (target == this || !pressed_[b].expired());
    // A listener of the release may have taken the target off the stage; then there is no click.
    if (same && target->stage() == this) dispatchMouse(target, clicks[b], x, y, mods, 0);
    // Forgotten wherever the release lands, so one press gives at most one click.
    pressed_[b].reset();
    pressedRaw_[b] = nullptr;
  } else if (type == MouseEvent::MOUSE_WHEEL) {
    dispatchMouse(target, MouseEvent::MOUSE_WHEEL, x, y, mods, wheelDelta);
  }
}

void Stage::injectKey(const std::string& type, int keyCode, uint32_t charCode, Modifiers mods, int keyLocation) {
  auto focusSp = focus_.lock();
  // A focus that was destroyed or is not on this stage gives way to the stage.
  DisplayObject* target = focusSp && focusSp->stage() == this ? focusSp.get() : this;
  KeyboardEvent e(type, keyCode, charCode);
  e.ctrlKey = mods.ctrl;
  e.shiftKey = mods.shift;
  e.altKey = mods.alt;
  e.keyLocation = keyLocation;
  target->dispatchEvent(e);
}

void Stage::injectTouch(const std::string& type, int touchPointID, double x, double y, bool primary,
                        double pressure) {
  // Hit-tested anew on each call, so a touch that slides goes to whatever is under it now. Hover
  // and button state stay untouched.
  DisplayObject* target = hitTarget(x, y);
  auto keep = target->weak_from_this().lock();
  TouchEvent e(type);
  e.touchPointID = touchPointID;
  e.isPrimaryTouchPoint = primary;
  e.stageX = x;
  e.stageY = y;
  Point local = target->globalToLocal({x, y});
  e.localX = local.x;
  e.localY = local.y;
  e.pressure = pressure;
  target->dispatchEvent(e);
}

}  // namespace platform
