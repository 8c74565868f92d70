/*
 * Keeps the ordered child list of a container in step with each child's parent pointer and
 * announces the changes by events. Adding goes through attach and removing through detach, while
 * reordering only moves list entries and sends nothing. Added events go out after the child is
 * linked, removed events while it still is. Listeners run in the middle of these steps and may
 * change the tree, so indices and parents are checked again after a dispatch.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>
#include <stdexcept>

#include "platform/display/Stage.h"

namespace platform {

namespace {
const char* kRange = "The supplied index is out of bounds.";
const char* kNotChild = "The supplied DisplayObject must be a child of the caller.";

// Sends a fresh event to each object, the parent before its children.
void dispatchToTree(DisplayObject& obj, const char* type) {
  Event e(type);
  obj.dispatchEvent(e);
  if (auto* c = obj.asContainer()) {
    auto kids = c->children();  // listeners may change the list
    for (auto& k : kids) dispatchToTree(*k, type);
  }
}
}  // namespace

DisplayObjectContainer::DisplayObjectContainer() = default;

DisplayObjectContainer::~DisplayObjectContainer() {
  // Children may outlive the container through other shared pointers, and their raw parent
  // pointers would then dangle.
  for (auto& c : children_) c->parent_ = nullptr;
}

void DisplayObjectContainer::attach(DisplayObjectPtr child, int index) {
  if (!child) throw std::invalid_argument("Parameter child must be non-null.");
  if (child.get() == this)
    throw std::invalid_argument("An object cannot be added as a child of itself.");
  // Refusing an ancestor keeps the tree free of cycles, in which the walks up the parent pointers
  // would never end.
  if (auto* asC = child->asContainer(); asC && asC->contains(this))
    throw std::invalid_argument(
        "An object cannot be added as a child to one of its children (or children's children, etc.).");
  if (dynamic_cast<Stage*>(child.get())) throw std::invalid_argument("The stage cannot be added as a child.");
  if (child->parent_ == this) {
    // Moving within this container: the index counts without the child.
    setChildIndex(child.get(), std::min(index, numChildren() - 1));
    return;
  }
  if (child->parent_) child->parent_->removeChild(child.get());
  // Checked after the removal from the old parent, because its listeners can change this list, and
  // the insertion below needs a valid position.
  if (index < 0 || index > numChildren()) throw std::out_of_range(kRange);
  children_.insert(children_.begin() + index, child);
  child->parent_ = this;
  Event added(Event::ADDED, true);
  child->dispatchEvent(added);
  // A listener of the added event may already have moved the child elsewhere, so the stage event
  // is sent only if it is still here.
  if (stage() && child->parent_ == this) dispatchToTree(*child, Event::ADDED_TO_STAGE);
}

DisplayObjectPtr DisplayObjectContainer::addChild(DisplayObjectPtr child) {
  int idx = numChildren();
  // A child already here moves to the front, and the last index is then one lower: with three
  // children, index 2.
  if (child && child->parent_ == this) idx = numChildren() - 1;
  attach(child, idx);
  return child;
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
  // With three children, a new child may take index 0 to 3, but one already here only 0 to 2.
  if (index < 0 || index > numChildren() - (child && child->parent_ == this ? 1 : 0))
    throw std::out_of_range(kRange);
  attach(child, index);
  return child;
}

DisplayObjectPtr DisplayObjectContainer::detach(int index) {
  // This copy keeps the child alive through the listeners and the erase. The events go out before
  // the unlinking, so the parent chain is still intact for them.
  DisplayObjectPtr child = children_[index];
  Event removed(Event::REMOVED, true);
  child->dispatchEvent(removed);
  if (stage()) dispatchToTree(*child, Event::REMOVED_FROM_STAGE);
  // Listeners may have moved it already.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) {
    children_.erase(it);
    child->parent_ = nullptr;
  }
  return child;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(DisplayObject* child) {
  int idx = getChildIndex(child);
  if (idx < 0) throw std::invalid_argument(kNotChild);
  return detach(idx);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
  if (index < 0 || index >= numChildren()) throw std::out_of_range(kRange);
  return detach(index);
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex) {
  // An empty list returns before the range check, which would otherwise throw even for the default
  // arguments.
  if (children_.empty()) return;
  endIndex = std::min(endIndex, numChildren() - 1);
  if (beginIndex < 0 || beginIndex > endIndex) throw std::out_of_range(kRange);
  // Runs backwards so that a removal does not shift the indices still to come: 1 to 3 goes 3, 2,
  // 1. The size is tested each time because listeners can shrink the list.
  for (int i = endIndex; i >= beginIndex; --i)
    if (i < numChildren()) detach(i);
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) throw std::out_of_range(kRange);
  return children_[index];
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(std::string_view n) const {
  for (auto& c : children_)
    if (c->name() == n) return c;
  return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
  int from = getChildIndex(child);
  if (from < 0) throw std::invalid_argument(kNotChild);
  if (index < 0 || index >= numChildren()) throw std::out_of_range(kRange);
  if (from == index) return;
  DisplayObjectPtr c = children_[from];
  children_.erase(children_.begin() + from);
  // The index is the final position, counted without the child. Moving A in A, B, C to 2 leaves B,
  // C after the erase, then gives B, C, A.
  children_.insert(children_.begin() + index, c);
}

void DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
  int ia = getChildIndex(a), ib = getChildIndex(b);
  if (ia < 0 || ib < 0) throw std::invalid_argument(kNotChild);
  std::swap(children_[ia], children_[ib]);
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
  if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) throw std::out_of_range(kRange);
  std::swap(children_[a], children_[b]);
}

bool DisplayObjectContainer::contains(const DisplayObject* obj) const {
  // Walks up from the object, so the cost depends on its depth and not on the size of this
  // subtree. Null gives false.
  for (const DisplayObject* o = obj; o; o = o->parent())
    if (o == this) return true;
  return false;
}

}  // namespace platform
