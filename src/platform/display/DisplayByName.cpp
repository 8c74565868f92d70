// The display classes by name ("openfl.display.DisplayObject", "...DisplayObjectContainer", "...Sprite",
// "...Bitmap"): the members scripts and tweens reach on any display object, layers included. A class that derives
// from these lists them among its bases when it registers, so that these members reach its objects.
#include <stdexcept>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "platform/geom/GeomByName.h"
#include "runtime/Registry.h"
#include "runtime/ScriptError.h"

namespace platform {

namespace {
using DO = DisplayObject;
using DOC = DisplayObjectContainer;

rt::Value displayValue(const DisplayObjectPtr& d) { return rt::Conv<DisplayObjectPtr>::to(d); }
// Serves raw pointers such as the one from parent(), where null becomes an empty value. Otherwise
// shared_from_this joins the existing ownership, which requires that a shared_ptr already owns the
// object.
rt::Value displayValue(DO* d) { return d ? displayValue(d->shared_from_this()) : rt::Value(); }
// The result can be null, so the methods below test it before they touch the container.
DisplayObjectPtr displayArg(rt::Args a, size_t i) { return rt::Conv<DisplayObjectPtr>::from(rt::detail::argAt(a, i)); }
int intArg(rt::Args a, size_t i) { return rt::detail::argAt(a, i).toInt(); }
// An argument from which no point can be read counts as a default Point instead of raising an
// error.
Point pointArg(rt::Args a, size_t i) { return pointOf(rt::detail::argAt(a, i)).value_or(Point()); }
// The container's range and parent errors reach a script as text errors with the framework's messages.
template <class F>
rt::Value guarded(F f) {
  // Catches std::logic_error, which covers std::out_of_range and std::invalid_argument, and
  // rethrows it with the same message. Other exceptions pass through unchanged. The callable must
  // return an rt::Value.
  try {
    return f();
  } catch (const std::logic_error& e) {
    throw rt::ScriptError(e.what());
  }
}

// A number read and written through the object's accessors.
template <double (DO::*Get)() const, void (DO::*Set)(double)>
rt::BoxedClassBuilder<DO>& number(rt::BoxedClassBuilder<DO>& b, const char* name) {
  // The accessors are template arguments, not function arguments, so the two lambdas capture
  // nothing and each property gets its own instantiation.
  return b.property<double>(name, [](DO& d) { return (d.*Get)(); }, [](DO& d, double v) { (d.*Set)(v); });
}
}  // namespace

// Registers the base class first and then the classes that name it as a parent. Each builder lists
// its C++ bases as well as the parent's text name. Properties given nullptr in place of a second
// function, such as mouseX and parent, are registered without a setter.
RT_REGISTER {
  rt::BoxedClassBuilder<DO> d("openfl.display.DisplayObject");
  number<&DO::x, &DO::setX>(d, "x");
  number<&DO::y, &DO::setY>(d, "y");
  number<&DO::scaleX, &DO::setScaleX>(d, "scaleX");
  number<&DO::scaleY, &DO::setScaleY>(d, "scaleY");
  number<&DO::rotation, &DO::setRotation>(d, "rotation");
  number<&DO::alpha, &DO::setAlpha>(d, "alpha");
  number<&DO::width, &DO::setWidth>(d, "width");
  number<&DO::height, &DO::setHeight>(d, "height");
  d.property<bool>("visible", [](DO& o) { return o.visible(); }, [](DO& o, bool v) { o.setVisible(v); })
      .property<std::string>("name", [](DO& o) { return o.name(); }, [](DO& o, std::string n) { o.setName(n); })
      .property<bool>("mouseEnabled", [](DO& o) { return o.mouseEnabled(); },
                      [](DO& o, bool v) { o.setMouseEnabled(v); })
      .property<double>("mouseX", [](DO& o) { return o.mouseX(); }, nullptr)
      .property<double>("mouseY", [](DO& o) { return o.mouseY(); }, nullptr)
      .property<rt::Value>("parent", [](DO& o) { return displayValue(o.parent()); }, nullptr)
      .rawMethod("localToGlobal",
                 [](DO& o, rt::Args a) { return pointValue(o.localToGlobal(pointArg(a, 0))); })
      .rawMethod("globalToLocal",
                 [](DO& o, rt::Args a) { return pointValue(o.globalToLocal(pointArg(a, 0))); })
      .rawMethod("hitTestPoint", [](DO& o, rt::Args a) {
        // Raw methods receive the arguments unconverted, so each position is converted here by
        // hand: two coordinates as floats and then a flag.
        return rt::Value(o.hitTestPoint(rt::detail::argAt(a, 0).toFloat(), rt::detail::argAt(a, 1).toFloat(),
                                        rt::detail::argAt(a, 2).toBool()));
      });

  rt::BoxedClassBuilder<DOC, DO> c("openfl.display.DisplayObjectContainer", "openfl.display.DisplayObject");
  c.property<int>("numChildren", [](DOC& o) { return o.numChildren(); }, nullptr)
      .property<bool>("mouseChildren", [](DOC& o) { return o.mouseChildren(); },
                      [](DOC& o, bool v) { o.setMouseChildren(v); })
      .rawMethod("addChild",
                 [](DOC& o, rt::Args a) {
                   auto child = displayArg(a, 0);
                   // Without a child the container is left alone and the script gets an empty
                   // value. Otherwise it gets back what addChild returns, with errors passed on by
                   // guarded.
                   return child ? guarded([&] { return displayValue(o.addChild(child)); }) : rt::Value();
                 })
      .rawMethod("addChildAt",
                 [](DOC& o, rt::Args a) {
                   auto child = displayArg(a, 0);
                   if (!child) return rt::Value();
                   // The index is not checked here: a std::logic_error that addChildAt throws for
                   // it reaches the script as a text error. Reading the argument inside the lambda
                   // puts its conversion under the same guard.
                   return guarded([&] { return displayValue(o.addChildAt(child, intArg(a, 1))); });
                 })
      .rawMethod("removeChild",
                 [](DOC& o, rt::Args a) {
                   auto child = displayArg(a, 0);
                   // Returns the removed child, so a script can keep hold of it or add it
                   // elsewhere.
                   return child ? guarded([&] { return displayValue(o.removeChild(child)); }) : rt::Value();
                 })
      .rawMethod("removeChildAt",
                 [](DOC& o, rt::Args a) {
                   return guarded([&] { return displayValue(o.removeChildAt(intArg(a, 0))); });
                 })
      .rawMethod("removeChildren",
                 [](DOC& o, rt::Args a) {
                   // Missing arguments stand for the full range: the start defaults to 0 and the
                   // end to 0x7fffffff, the largest 32-bit int. A single argument of 2 therefore
                   // asks for everything from index 2 on.
                   o.removeChildren(a.size() > 0 ? intArg(a, 0) : 0, a.size() > 1 ? intArg(a, 1) : 0x7fffffff);
                   return rt::Value();
                 })
      .rawMethod("getChildAt",
                 [](DOC& o, rt::Args a) { return guarded([&] { return displayValue(o.getChildAt(intArg(a, 0))); }); })
      .rawMethod("getChildByName",
                 [](DOC& o, rt::Args a) { return displayValue(o.getChildByName(rt::detail::argAt(a, 0).toString())); })
      .rawMethod("getChildIndex",
                 [](DOC& o, rt::Args a) {
                   auto child = displayArg(a, 0);
                   // A missing child gives -1 without asking the container. This lookup is not
                   // wrapped in guarded, unlike the calls that move or remove children by index.
                   return rt::Value(child ? o.getChildIndex(child) : -1);
                 })
      .rawMethod("setChildIndex",
                 [](DOC& o, rt::Args a) {
                   auto child = displayArg(a, 0);
                   return child ? guarded([&] {
                     // setChildIndex has its result unused, so the lambda supplies an empty value
                     // to fit what guarded returns. Both branches of the conditional then have the
                     // same type.
                     o.setChildIndex(child, intArg(a, 1));
                     return rt::Value();
                   })
                                : rt::Value();
                 })
      .rawMethod("contains", [](DOC& o, rt::Args a) {
        auto child = displayArg(a, 0);
        // The null test comes first, so an absent child answers false and contains is never called
        // with null.
        return rt::Value(child && o.contains(child));
      });

  rt::BoxedClassBuilder<Sprite, DOC, DO>("openfl.display.Sprite", "openfl.display.DisplayObjectContainer")
      .field("buttonMode", &Sprite::buttonMode, "Bool")
      .field("useHandCursor", &Sprite::useHandCursor, "Bool");

  rt::BoxedClassBuilder<Bitmap, DO>("openfl.display.Bitmap", "openfl.display.DisplayObject")
      .property<BitmapDataPtr>("bitmapData", [](Bitmap& b) { return b.bitmapData(); },
                               [](Bitmap& b, BitmapDataPtr data) { b.setBitmapData(std::move(data)); })
      .property<bool>("smoothing", [](Bitmap& b) { return b.smoothing(); },
                      [](Bitmap& b, bool s) { b.setSmoothing(s); })
      .property<std::string>("pixelSnapping", [](Bitmap& b) { return b.pixelSnapping(); },
                             [](Bitmap& b, std::string s) { b.setPixelSnapping(std::move(s)); });
}

}  // namespace platform
