/*
 * Computes where display objects sit, how large they are and what a point hits. The local matrix
 * is the working transform, while scale and rotation are also kept as fields: their setters
 * rebuild the matrix, and setLocalMatrix derives the fields back from it. Stage mapping, mouse
 * position, bounds and hit tests chain these matrices up the raw parent pointers, with
 * matrixToParent adding the scroll offset. Sizes and bounds start from subtreeBounds, which merges
 * an object's own content with that of its children.
 */
#include "platform/display/DisplayObject.h"

#include <cmath>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
}

// Transform keeps no state besides a raw owner pointer, so it must not outlive the object it was
// made from.
Matrix Transform::matrix() const { return owner_->localMatrix(); }
void Transform::setMatrix(const Matrix& m) { owner_->setLocalMatrix(m); }
ColorTransform Transform::colorTransform() const { return owner_->colorTransform(); }
void Transform::setColorTransform(const ColorTransform& ct) { owner_->setColorTransform(ct); }

// The object's own matrix applies first, then each ancestor's up to and including the root. A
// child at x = 10 in a parent at x = 5 with scale 2 puts its origin at 2 * 10 + 5 = 25.
Matrix Transform::concatenatedMatrix() const {
  Matrix m = owner_->matrixToParent();
  for (const DisplayObject* p = owner_->parent(); p; p = p->parent()) m = m.then(p->matrixToParent());
  return m;
}

ColorTransform Transform::concatenatedColorTransform() const {
  ColorTransform ct = owner_->colorTransform();
  for (const DisplayObject* p = owner_->parent(); p; p = p->parent()) ct.concat(p->colorTransform());
  return ct;
}

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

Stage* DisplayObject::stage() const { return dynamic_cast<Stage*>(root()); }

DisplayObject* DisplayObject::root() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return const_cast<DisplayObject*>(o);
}

// Writes only the four linear terms, so the position in tx and ty survives. Any skew set through
// setLocalMatrix is lost here, since scale and rotation cannot express it.
void DisplayObject::rebuildMatrix() {
  double r = rotation_ * kDegToRad;
  double cs = std::cos(r), sn = std::sin(r);
  if (rotation_ == 0) { cs = 1; sn = 0; }
  matrix_.a = cs * scaleX_;
  matrix_.b = sn * scaleX_;
  matrix_.c = -sn * scaleY_;
  matrix_.d = cs * scaleY_;
  changed();
}

void DisplayObject::setScaleX(double v) { scaleX_ = v; rebuildMatrix(); }
void DisplayObject::setScaleY(double v) { scaleY_ = v; rebuildMatrix(); }

void DisplayObject::setRotation(double degrees) {
  if (!std::isfinite(degrees)) return;
  // fmod keeps the sign, so one correction by 360 is enough: 270 becomes -90 and -200 becomes 160.
  double r = std::fmod(degrees, 360.0);
  if (r > 180) r -= 360;
  else if (r < -180) r += 360;
  rotation_ = r;
  rebuildMatrix();
}

void DisplayObject::setLocalMatrix(const Matrix& m) {
  matrix_ = m;
  scaleX_ = std::sqrt(m.a * m.a + m.b * m.b);
  scaleY_ = std::sqrt(m.c * m.c + m.d * m.d);
  // A mirrored matrix is always recorded as a negative scaleY. With a = -1 and d = 1 the fields
  // read scaleX 1, scaleY -1 and rotation 180, which rebuild to the same matrix.
  if (m.determinant() < 0) scaleY_ = -scaleY_;
  rotation_ = (m.a == 0 && m.b == 0) ? 0 : std::atan2(m.b, m.a) / kDegToRad;
  changed();
}

Matrix DisplayObject::matrixToParent() const {
  if (!scrollRect_) return matrix_;
  // The scroll origin is subtracted before the local matrix applies, so with a rectangle at x = 50
  // the local point 50 lands on the object's own position.
  Matrix m(1, 0, 0, 1, -scrollRect_->x, -scrollRect_->y);
  return m.then(matrix_);
}

Rectangle DisplayObject::subtreeBounds() const {
  // The scroll rectangle replaces the measured content entirely, even where the content is
  // smaller.
  if (scrollRect_) return *scrollRect_;
  Rectangle r = contentBounds();
  if (auto* c = asContainer()) {
    for (auto& child : c->children()) {
      Rectangle cb = child->subtreeBounds();
      if (cb.isEmpty()) continue;
      r = r.unionWith(child->matrixToParent().transformRect(cb));
    }
  }
  return r;
}

double DisplayObject::width() const {
  Rectangle b = subtreeBounds();
  if (b.isEmpty()) return 0;
  // Only the object's own matrix counts, not its ancestors'. Content of 100 by 20 turned by 90
  // degrees has a width of about 20.
  Matrix m = matrix_;
  m.tx = m.ty = 0;
  return m.transformRect(b).width;
}

double DisplayObject::height() const {
  Rectangle b = subtreeBounds();
  if (b.isEmpty()) return 0;
  Matrix m = matrix_;
  m.tx = m.ty = 0;
  return m.transformRect(b).height;
}

void DisplayObject::setWidth(double w) {
  Rectangle b = subtreeBounds();
  // Without content width there is nothing to scale, and the division below would fail. Otherwise
  // content 50 wide set to 100 gets scaleX 2, whatever its scale was before.
  if (b.width <= 0) return;
  setScaleX(w / b.width);
}

void DisplayObject::setHeight(double h) {
  Rectangle b = subtreeBounds();
  if (b.height <= 0) return;
  setScaleY(h / b.height);
}

Point DisplayObject::localToGlobal(const Point& p) const {
  return Transform(const_cast<DisplayObject&>(*this)).concatenatedMatrix().transformPoint(p);
}

Point DisplayObject::globalToLocal(const Point& p) const {
  return Transform(const_cast<DisplayObject&>(*this)).concatenatedMatrix().inverted().transformPoint(p);
}

double DisplayObject::mouseX() const {
  Stage* s = stage();
  if (!s) return 0;
  return globalToLocal({s->mouseStageX(), s->mouseStageY()}).x;
}

double DisplayObject::mouseY() const {
  Stage* s = stage();
  if (!s) return 0;
  return globalToLocal({s->mouseStageX(), s->mouseStageY()}).y;
}

Rectangle DisplayObject::getBounds(const DisplayObject* space) const {
  Rectangle b = subtreeBounds();
  if (b.isEmpty()) return {};
  Matrix toStage = Transform(const_cast<DisplayObject&>(*this)).concatenatedMatrix();
  if (space == this) return b;
  Matrix m = toStage;
  // Goes up to the root and back down into the given space. With a null space the result stays in
  // root coordinates, which lets hitTestObject compare two objects.
  if (space) m = m.then(Transform(const_cast<DisplayObject&>(*space)).concatenatedMatrix().inverted());
  return m.transformRect(b);
}

namespace {
// Carries the matrix to the stage down the tree, so each child only prepends its own. An invisible
// object, or a point outside the scroll rectangle, rules out the whole subtree.
bool deepHit(const DisplayObject& obj, const Matrix& toStage, const Point& stagePt) {
  if (!obj.visible()) return false;
  Point local = toStage.inverted().transformPoint(stagePt);
  if (obj.scrollRect() && !obj.scrollRect()->containsPoint(local)) return false;
  if (obj.hitContent(local)) return true;
  if (auto* c = obj.asContainer()) {
    for (auto& child : c->children())
      if (deepHit(*child, child->matrixToParent().then(toStage), stagePt)) return true;
  }
  return false;
}
}  // namespace

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
  if (!shapeFlag) return getBounds(stage()).contains(stageX, stageY);
  return deepHit(*this, Transform(const_cast<DisplayObject&>(*this)).concatenatedMatrix(), {stageX, stageY});
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
  return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

double DisplayObject::getProperty(std::string_view n) const {
  if (n == "x") return x();
  if (n == "y") return y();
  if (n == "scaleX") return scaleX_;
  if (n == "scaleY") return scaleY_;
  if (n == "rotation") return rotation_;
  if (n == "alpha") return alpha_;
  if (n == "width") return width();
  if (n == "height") return height();
  if (n == "visible") return visible_ ? 1 : 0;
  return 0;
}

// Uses the public setters, so their limits apply: a rotation of 270 reads back as -90 and an alpha
// of 2 as 1. Unknown names are ignored.
void DisplayObject::setProperty(std::string_view n, double v) {
  if (n == "x") setX(v);
  else if (n == "y") setY(v);
  else if (n == "scaleX") setScaleX(v);
  else if (n == "scaleY") setScaleY(v);
  else if (n == "rotation") setRotation(v);
  else if (n == "alpha") setAlpha(v);
  else if (n == "width") setWidth(v);
  else if (n == "height") setHeight(v);
  else if (n == "visible") setVisible(v != 0);
}

EventDispatcher* DisplayObject::eventParent() const { return parent_; }

bool DisplayObject::dispatchEvent(Event& event) {
  // Listeners may detach or drop objects of the path; keep them alive until the dispatch ends.
  std::vector<std::shared_ptr<DisplayObject>> keep;
  // lock() gives null for an object that no shared_ptr owns, and such an object is skipped, where
  // shared_from_this would throw.
  for (DisplayObject* o = this; o; o = o->parent_)
    if (auto sp = o->weak_from_this().lock()) keep.push_back(std::move(sp));
  return EventDispatcher::dispatchEvent(event);
}

void DisplayObject::prepareEvent(Event&) {}

}  // namespace platform
