#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

// A display object that holds an ordered list of children (index 0 drawn first, at the back) and owns them.
// Adding a child that has another parent moves it. Out-of-range indices and foreign children throw
// std::out_of_range / std::invalid_argument with the framework's messages.
class DisplayObjectContainer : public DisplayObject {
public:
  DisplayObjectContainer();
  ~DisplayObjectContainer() override;

  DisplayObjectPtr addChild(DisplayObjectPtr child);
  DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
  DisplayObjectPtr removeChild(const DisplayObjectPtr& child) { return removeChild(child.get()); }
  DisplayObjectPtr removeChild(DisplayObject* child);
  DisplayObjectPtr removeChildAt(int index);
  // Removes the children from beginIndex to endIndex inclusive (all by default).
  void removeChildren(int beginIndex = 0, int endIndex = 0x7fffffff);
  DisplayObjectPtr getChildAt(int index) const;
  DisplayObjectPtr getChildByName(std::string_view name) const;
  int getChildIndex(const DisplayObject* child) const;
  int getChildIndex(const DisplayObjectPtr& child) const { return getChildIndex(child.get()); }
  void setChildIndex(const DisplayObject* child, int index);
  void setChildIndex(const DisplayObjectPtr& child, int index) { setChildIndex(child.get(), index); }
  void swapChildren(const DisplayObject* a, const DisplayObject* b);
  void swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b) { swapChildren(a.get(), b.get()); }
  void swapChildrenAt(int a, int b);
  int numChildren() const { return static_cast<int>(children_.size()); }
  // True for the container itself and for every descendant.
  bool contains(const DisplayObject* obj) const;
  bool contains(const DisplayObjectPtr& obj) const { return contains(obj.get()); }
  const std::vector<DisplayObjectPtr>& children() const { return children_; }

  // When false, the container itself is the target of mouse events on its children.
  bool mouseChildren() const { return mouseChildren_; }
  void setMouseChildren(bool v) { mouseChildren_ = v; }
  bool tabChildren = true;

  bool isInteractive() const override { return true; }
  DisplayObjectContainer* asContainer() override { return this; }
  const DisplayObjectContainer* asContainer() const override { return this; }

private:
  void attach(DisplayObjectPtr child, int index);
  DisplayObjectPtr detach(int index);
  std::vector<DisplayObjectPtr> children_;
  bool mouseChildren_ = true;
};

using DisplayObjectContainerPtr = std::shared_ptr<DisplayObjectContainer>;

}  // namespace platform
