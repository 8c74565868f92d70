// Utils by name: its statics as function values in the class's table, taking loosely typed arguments; a missing
// or null optional argument takes the operation's default.
#include "orlinth/utils/Utils.h"
#include "platform/display/DisplayObjectContainer.h"
#include "runtime/Function.h"
#include "runtime/Registry.h"

namespace orlinth {

namespace {

using rt::Args;
using rt::Value;

// The fallback stands in for both a missing and a null argument, so a call may skip an optional
// middle argument by passing null. Anything else goes through toFloat.
double num(Args a, size_t i, double fallback = 0) {
  return i < a.size() && !a[i].isNull() ? a[i].toFloat() : fallback;
}
// Same rule as num: false that was really passed stays false, and only a missing or null argument
// becomes the fallback.
bool flag(Args a, size_t i, bool fallback) { return i < a.size() && !a[i].isNull() ? a[i].toBool() : fallback; }
// Returns a reference, so the empty value for a missing argument is a static that outlives the
// call. The other references point into the caller's arguments and must not be kept beyond them.
const Value& arg(Args a, size_t i) {
  static const Value none;
  return i < a.size() ? a[i] : none;
}
// The arguments themselves, or the elements of one list argument.
std::vector<Value> spread(Args a) {
  // The list is unpacked only when it is the sole argument. With two or more arguments a list
  // stays one value among them, and a sole argument that is no list comes back as a single
  // element.
  if (a.size() == 1 && a[0].isList()) return a[0].asList()->items;
  return {a.begin(), a.end()};
}

}  // namespace

// Each def wraps a lambda that unpacks loose arguments, calls the typed operation and wraps the
// result. Entries that expect a list or map check it first: a wrong kind gives -1, false, 0 or an
// empty value, or leaves the operation out.
RT_REGISTER {
  auto& meta = rt::Registry::instance().add(Utils::CLASS_NAME).meta();
  auto def = [&meta](const char* name, auto f) { meta[name] = Value(rt::fn(f)); };
  meta["INTEGER_MAX"] = Value(Utils::INTEGER_MAX);
  meta["NUMBER_MAX_VALUE"] = Value(Utils::NUMBER_MAX_VALUE);
  meta["DEG"] = Value(Utils::DEG);
  meta["RAD"] = Value(Utils::RAD);

  def("indexOf", [](Args a) { auto l = arg(a, 0).asList(); return Value(l ? Utils::indexOf(*l, arg(a, 1)) : -1); });
  def("contains", [](Args a) { auto l = arg(a, 0).asList(); return Value(l && Utils::contains(*l, arg(a, 1))); });
  def("removeValueFromArray", [](Args a) {
    // The result is an empty value whether or not a list was given, so a caller can't tell from it
    // that nothing was done.
    if (auto l = arg(a, 0).asList()) Utils::removeValueFromArray(*l, arg(a, 1));
    return Value();
  });
  def("clear", [](Args a) {
    if (auto l = arg(a, 0).asList()) Utils::clear(*l);
    return Value();
  });
  def("next", [](Args a) {
    // Here the value comes first and the list second, the reverse of indexOf and contains. The
    // flag counts as true unless the caller passes something else.
    auto l = arg(a, 1).asList();
    return l ? Utils::next(arg(a, 0), *l, flag(a, 2, true)) : Value();
  });
  def("prev", [](Args a) {
    auto l = arg(a, 1).asList();
    return l ? Utils::prev(arg(a, 0), *l, flag(a, 2, true)) : Value();
  });
  def("swap", [](Args a) { return Utils::swap(arg(a, 0), arg(a, 1), arg(a, 2)); });
  def("frames", [](Args a) { return Value(Utils::frames(arg(a, 0).toInt(), arg(a, 1).toInt(), arg(a, 2).toInt())); });
  def("mapContainsValue", [](Args a) { auto m = arg(a, 0).asMap(); return Value(m && Utils::mapContainsValue(*m, arg(a, 1))); });
  def("mapCount", [](Args a) { auto m = arg(a, 0).asMap(); return Value(m ? Utils::mapCount(*m) : 0); });
  def("copyMap", [](Args a) { auto m = arg(a, 0).asMap(); return m ? Value(Utils::copyMap(*m)) : Value(); });
  def("mapToList", [](Args a) {
    auto m = arg(a, 0).asMap();
    // The second argument counts only if it is text; a number is not converted but replaced by an
    // empty string.
    return m ? Value(Utils::mapToList(*m, arg(a, 1).isText() ? arg(a, 1).text() : std::string())) : Value();
  });
  def("toBoolean", [](Args a) { return Value(Utils::toBoolean(arg(a, 0))); });
  def("setCamera", [](Args a) { Utils::setCamera(num(a, 0), num(a, 1)); return Value(); });
  def("resetCamera", [](Args) { Utils::resetCamera(); return Value(); });
  def("get_volume", [](Args) { return Value(Utils::get_volume()); });
  def("set_volume", [](Args a) { return Value(Utils::set_volume(num(a, 0))); });
  def("get_pan", [](Args) { return Value(Utils::get_pan()); });
  def("set_pan", [](Args a) { return Value(Utils::set_pan(num(a, 0))); });
  def("timeFlag", [](Args) { return Value(Utils::timeFlag()); });
  def("set_time", [](Args a) { Utils::set_time(num(a, 0)); return Value(); });
  def("saveMap", [](Args a) {
    // The second argument is turned into text whatever its kind, while the third is handed on as
    // it came. Without a map neither is looked at.
    if (auto m = arg(a, 0).asMap()) Utils::saveMap(*m, arg(a, 1).toString(), arg(a, 2));
    return Value();
  });
  def("loadMap", [](Args a) {
    if (auto m = arg(a, 0).asMap()) Utils::loadMap(*m, arg(a, 1).toString(), arg(a, 2));
    return Value();
  });

  def("sign", [](Args a) { return Value(Utils::sign(num(a, 0))); });
  def("approach", [](Args a) { return Value(Utils::approach(num(a, 0), num(a, 1), num(a, 2))); });
  def("lerp", [](Args a) { return Value(Utils::lerp(num(a, 0), num(a, 1), num(a, 2, 1))); });
  def("clamp", [](Args a) { return Value(Utils::clamp(num(a, 0), num(a, 1), num(a, 2))); });
  def("scale", [](Args a) { return Value(Utils::scale(num(a, 0), num(a, 1), num(a, 2), num(a, 3), num(a, 4))); });
  def("scaleClamp",
      [](Args a) { return Value(Utils::scaleClamp(num(a, 0), num(a, 1), num(a, 2), num(a, 3), num(a, 4))); });
  def("colorLerp", [](Args a) {
    // Colours arrive as signed integers and are reinterpreted as unsigned, so their bits survive.
    // The result is cast back to signed: 0xFF000000 comes out as -16777216. A missing ratio counts
    // as 1.
    const auto from = static_cast<uint32_t>(arg(a, 0).toInt()), to = static_cast<uint32_t>(arg(a, 1).toInt());
    return Value(static_cast<int32_t>(Utils::colorLerp(from, to, num(a, 2, 1))));
  });
  def("getColorRGB", [](Args a) { return Value(Utils::getColorRGB(arg(a, 0).toInt(), arg(a, 1).toInt(), arg(a, 2).toInt())); });
  def("getRed", [](Args a) { return Value(Utils::getRed(static_cast<uint32_t>(arg(a, 0).toInt()))); });
  def("getGreen", [](Args a) { return Value(Utils::getGreen(static_cast<uint32_t>(arg(a, 0).toInt()))); });
  def("getBlue", [](Args a) { return Value(Utils::getBlue(static_cast<uint32_t>(arg(a, 0).toInt()))); });
  def("angle", [](Args a) { return Value(Utils::angle(num(a, 0), num(a, 1), num(a, 2), num(a, 3))); });
  def("distance", [](Args a) { return Value(Utils::distance(num(a, 0), num(a, 1), num(a, 2), num(a, 3))); });
  def("distanceSquared",
      [](Args a) { return Value(Utils::distanceSquared(num(a, 0), num(a, 1), num(a, 2), num(a, 3))); });
  def("distanceRects", [](Args a) {
    auto v = spread(a);
    // Args is a view, not a copy, so the vector it looks into must stay alive until the call below
    // is finished. Eight numbers or one list of eight give the same result, and missing ones count
    // as 0.
    Args s(v);
    return Value(Utils::distanceRects(num(s, 0), num(s, 1), num(s, 2), num(s, 3), num(s, 4), num(s, 5), num(s, 6),
                                      num(s, 7)));
  });
  def("distanceRectPoint", [](Args a) {
    auto v = spread(a);
    // The same view over a local vector, here with six numbers.
    Args s(v);
    return Value(Utils::distanceRectPoint(num(s, 0), num(s, 1), num(s, 2), num(s, 3), num(s, 4), num(s, 5)));
  });
  def("stepTowards", [](Args a) {
    auto o = Utils::xyOf(arg(a, 0));
    // The last argument defaults to 1, unlike the two before it, which default to 0.
    Utils::stepTowards(*o, num(a, 1), num(a, 2), num(a, 3, 1));
    return Value();
  });
  def("anchorTo", [](Args a) {
    auto o = Utils::xyOf(arg(a, 0));
    auto anchor = Utils::xyOf(arg(a, 1));
    Utils::anchorTo(*o, *anchor, num(a, 2));
    return Value();
  });
  def("angleXY", [](Args a) {
    auto o = Utils::xyOf(arg(a, 0));
    // A missing third argument counts as 1, so that leaving it out doesn't multiply or measure by
    // zero; the two after it default to 0.
    Utils::angleXY(*o, num(a, 1), num(a, 2, 1), num(a, 3), num(a, 4));
    return Value();
  });
  def("rotateAround", [](Args a) {
    auto o = Utils::xyOf(arg(a, 0));
    auto anchor = Utils::xyOf(arg(a, 1));
    Utils::rotateAround(*o, *anchor, num(a, 2), flag(a, 3, true));
    return Value();
  });
  def("clampInRect", [](Args a) {
    // The object comes first, so only what follows it is spread: four or five loose numbers, or
    // one list of them. An empty call must take subspan(0), because an offset of 1 would lie
    // beyond the end of an empty span.
    auto v = spread(a.subspan(a.empty() ? 0 : 1));
    Args s(v);
    auto o = Utils::xyOf(arg(a, 0));
    Utils::clampInRect(*o, num(s, 0), num(s, 1), num(s, 2), num(s, 3), num(s, 4));
    return Value();
  });
}

}  // namespace orlinth
