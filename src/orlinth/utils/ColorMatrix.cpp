/*
 * Composes colour adjustments into one 4 x 5 matrix: a row each for the red, green, blue and alpha
 * results, holding factors for the source R, G, B, A and an offset. Most operations change some
 * rows of an identity matrix and pass it to concat, so their effects pile up in the twenty numbers
 * of c; initHue adds helper matrices when a hue rotation needs them. applyMatrix and
 * transformVector run values through the result. The registration at the end offers the operations
 * to scripts and settles defaults and conversions for their arguments.
 */
#include "orlinth/utils/ColorMatrix.h"

#include <cmath>

#include "orlinth/utils/ARGB.h"
#include "orlinth/utils/ColorDeficiencyTypes.h"
#include "orlinth/utils/Utils.h"
#include "runtime/Function.h"

namespace orlinth {

namespace {

using C = ColorMatrix::Coefficients;

// Row i (1-4) of an operation matrix: four factors and the offset.
void row(C& n, int i, double f1, double f2, double f3, double f4, double offset) {
  // Rows count from 1 but are stored from 0, five elements each, so row 2 fills elements 5 to 9.
  double* r = &n[static_cast<size_t>((i - 1) * 5)];
  r[0] = f1, r[1] = f2, r[2] = f3, r[3] = f4, r[4] = offset;
}

// Builds an operation matrix from the identity and the given rows.
template <class F>
C op(F&& rows) {
  // Starting from the identity means that a row the callback does not write passes its channel
  // through unchanged.
  C n = ColorMatrix::identityCoefficients();
  rows(n);
  return n;
}

}  // namespace

C ColorMatrix::identityCoefficients() {
  C n{};
  // With element = row x 5 + column, these four are the diagonal; the offsets in column 4 stay 0.
  n[0] = n[6] = n[12] = n[18] = 1;
  return n;
}

// Replaces c by the product c x n, both read as 5 x 5 matrices with an implied last row 0 0 0 0 1.
// A colour therefore meets n first and the earlier operations after it. After invert, adding
// brightness 0.1 gives the red offset -1 x 25.5 + 255 = 229.5: the colour is brightened and then
// inverted. Swapping two calls can thus change the result.
void ColorMatrix::concat(const C& n) {
  C out;
  for (int i = 0; i < 4; ++i) {
    const double* mi = &c[static_cast<size_t>(i * 5)];
    for (int j = 0; j < 5; ++j) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += mi[k] * n[static_cast<size_t>(k * 5 + j)];
      // The implied last row contributes c's own offset, and only to the offset column.
      if (j == 4) s += mi[4];
      out[static_cast<size_t>(i * 5 + j)] = s;
    }
  }
  // Stored only when complete, because each new element needs a whole old row of c; this also lets
  // n refer to c itself.
  c = out;
}

ColorMatrix& ColorMatrix::identity() {
  c = identityCoefficients();
  return *this;
}

ColorMatrix& ColorMatrix::invert() {
  concat(op([](C& n) {
    row(n, 1, -1, 0, 0, 0, 255);
    row(n, 2, 0, -1, 0, 0, 255);
    row(n, 3, 0, 0, -1, 0, 255);
  }));
  return *this;
}

// Mixes each channel with the weighted grey. At s = 1 the grey parts vanish and the identity is
// left, at s = 0 all three rows are the same grey, and above 1 the channels move away from it.
ColorMatrix& ColorMatrix::adjustSaturation(double s) {
  const double iR = (1 - s) * LUMA_R, iG = (1 - s) * LUMA_G, iB = (1 - s) * LUMA_B;
  concat(op([&](C& n) {
    row(n, 1, iR + s, iG, iB, 0, 0);
    row(n, 2, iR, iG + s, iB, 0, 0);
    row(n, 3, iR, iG, iB + s, 0, 0);
  }));
  return *this;
}

// The amounts are fractions of the 255 range: 0.1 adds 25.5 and -1 subtracts the full 255.
ColorMatrix& ColorMatrix::adjustBrightnessRGB(double r, double g, double b) {
  concat(op([&](C& n) {
    row(n, 1, 1, 0, 0, 0, 255 * r);
    row(n, 2, 0, 1, 0, 0, 255 * g);
    row(n, 3, 0, 0, 1, 0, 255 * b);
  }));
  return *this;
}

ColorMatrix& ColorMatrix::adjustContrastRGB(double r, double g, double b) {
  const double cr = 1 + r, cg = 1 + g, cb = 1 + b;
  concat(op([&](C& n) {
    row(n, 1, cr, 0, 0, 0, 128 * (1 - cr));
    row(n, 2, 0, cg, 0, 0, 128 * (1 - cg));
    row(n, 3, 0, 0, cb, 0, 128 * (1 - cb));
  }));
  return *this;
}

// At 0 degrees co = 1 and s = 0 reduce the rows to the identity, as LR + (1 - LR) = 1 and LG - LG
// = 0. The fixed sine factors of the green row add up to 0, so the angle adds nothing to that row
// for a grey; unlike the other factors, they do not follow a change of the LUMA weights.
ColorMatrix& ColorMatrix::adjustHue(double degrees) {
  const double a = degrees * DEG_TO_RAD, co = std::cos(a), s = std::sin(a);
  const double LR = LUMA_R, LG = LUMA_G, LB = LUMA_B;
  concat(op([&](C& n) {
    row(n, 1, LR + co * (1 - LR) - s * LR, LG - co * LG - s * LG, LB - co * LB + s * (1 - LB), 0, 0);
    row(n, 2, LR - co * LR + 0.143 * s, LG + co * (1 - LG) + 0.140 * s, LB - co * LB - 0.283 * s, 0, 0);
    row(n, 3, LR - co * LR - s * (1 - LR), LG - co * LG + s * LG, LB + co * (1 - LB) + s * LB, 0, 0);
  }));
  return *this;
}

ColorMatrix& ColorMatrix::luminance2Alpha() { return rgb2Alpha(LUMA_R, LUMA_G, LUMA_B); }

ColorMatrix& ColorMatrix::adjustAlphaContrast(double v) {
  const double ca = 1 + v;
  concat(op([&](C& n) { row(n, 4, 0, 0, 0, ca, 128 * (1 - ca)); }));
  return *this;
}

// Blends the source with a tint of its weighted grey, using amount as the share of the tint: 0
// leaves the identity and 1 keeps only the tint. For 0xFF8000 at amount 1, red becomes the grey
// itself, green 128 / 255 = 0.502 of it and blue 0. Bits above the low 24 are ignored.
ColorMatrix& ColorMatrix::colorize(int rgb, double amount) {
  const double k = 0.00392156862745098;
  const double r = ((rgb >> 16) & 0xFF) * k, g = ((rgb >> 8) & 0xFF) * k, b = (rgb & 0xFF) * k;
  const double q = 1 - amount, LR = LUMA_R, LG = LUMA_G, LB = LUMA_B;
  concat(op([&](C& n) {
    row(n, 1, q + amount * r * LR, amount * r * LG, amount * r * LB, 0, 0);
    row(n, 2, amount * g * LR, q + amount * g * LG, amount * g * LB, 0, 0);
    row(n, 3, amount * b * LR, amount * b * LG, q + amount * b * LB, 0, 0);
  }));
  return *this;
}

// Because concat puts the newest matrix next to the colour, a colour passes postHue first, then
// the turn in the red-green plane, then preHue. postHue is the inverse of preHue, so at 0 degrees
// the three cancel out, apart from rounding.
ColorMatrix& ColorMatrix::rotateHue(double degrees) {
  initHue();
  concat(preHue->c);
  rotateBlue(degrees);
  concat(postHue->c);
  return *this;
}

ColorMatrix& ColorMatrix::setChannels(int red, int green, int blue, int alpha) {
  // Each mask names the source channels to average: 1 red, 2 green, 4 blue, 8 alpha. A mask of 3
  // has two bits set, so red and green each weigh 0.5. With none of the four bits set, the weight
  // is 0 and the result channel becomes 0, with no division by zero.
  auto mix = [](C& n, int i, int x) {
    const int bits[4] = {1, 2, 4, 8};
    int count = 0;
    for (int bit : bits) count += (x & bit) == bit;
    const double w = count ? 1.0 / count : 0;
    row(n, i, (x & 1) == 1 ? w : 0, (x & 2) == 2 ? w : 0, (x & 4) == 4 ? w : 0, (x & 8) == 8 ? w : 0, 0);
  };
  concat(op([&](C& n) {
    mix(n, 1, red);
    mix(n, 2, green);
    mix(n, 3, blue);
    mix(n, 4, alpha);
  }));
  return *this;
}

ColorMatrix& ColorMatrix::average(double red, double green, double blue) {
  concat(op([&](C& n) {
    for (int i = 1; i <= 3; ++i) row(n, i, red, green, blue, 0, 0);
  }));
  return *this;
}

// Computes factor x (grey - t) for all three channels, so a large factor gives nearly pure black
// and white once applyMatrix clamps. With t = 128 and factor 256, a grey of 128 gives 0 and one of
// 129 gives 256, clamped to 255.
ColorMatrix& ColorMatrix::threshold(double t, double factor) {
  concat(op([&](C& n) {
    for (int i = 1; i <= 3; ++i) row(n, i, factor * LUMA_R, factor * LUMA_G, factor * LUMA_B, 0, -factor * t);
  }));
  return *this;
}

ColorMatrix& ColorMatrix::desaturate() { return average(LUMA_R, LUMA_G, LUMA_B); }

ColorMatrix& ColorMatrix::setMultiplicators(double red, double green, double blue, double alpha) {
  concat(op([&](C& n) {
    row(n, 1, red, 0, 0, 0, 0);
    row(n, 2, 0, green, 0, 0, 0);
    row(n, 3, 0, 0, blue, 0, 0);
    row(n, 4, 0, 0, 0, alpha, 0);
  }));
  return *this;
}

// Zeroes result rows in c directly instead of going through concat. As concat builds each new row
// from the same old row, a cleared channel stays 0 through later concatenated operations,
// including its offset.
ColorMatrix& ColorMatrix::clearChannels(bool red, bool green, bool blue, bool alpha) {
  const bool clear[4] = {red, green, blue, alpha};
  for (int i = 0; i < 4; ++i)
    if (clear[i])
      for (int j = 0; j < 5; ++j) c[static_cast<size_t>(i * 5 + j)] = 0;
  return *this;
}

ColorMatrix& ColorMatrix::thresholdAlpha(double t, double factor) {
  concat(op([&](C& n) { row(n, 4, 0, 0, 0, factor, -factor * t); }));
  return *this;
}

ColorMatrix& ColorMatrix::averageRGB2Alpha() { return rgb2Alpha(INV3, INV3, INV3); }

ColorMatrix& ColorMatrix::invertAlpha() {
  concat(op([](C& n) { row(n, 4, 0, 0, 0, -1, 255); }));
  return *this;
}

// Moves a weighted sum of the colour into alpha and paints the colour white: rows 1 to 3 lose all
// factors and keep the offset 255. The source alpha no longer counts.
ColorMatrix& ColorMatrix::rgb2Alpha(double r, double g, double b) {
  concat(op([&](C& n) {
    for (int i = 1; i <= 3; ++i) row(n, i, 0, 0, 0, 0, 255);
    row(n, 4, r, g, b, 0, 0);
  }));
  return *this;
}

// Scales the existing alpha instead of replacing it: 0.5 turns 200 into 100.
ColorMatrix& ColorMatrix::setAlpha(double alpha) {
  concat(op([&](C& n) { row(n, 4, 0, 0, 0, alpha, 0); }));
  return *this;
}

// Turns the green-blue plane and leaves red alone. At 90 degrees green becomes minus blue and blue
// becomes the old green. rotateGreen and rotateBlue do the same for the other two planes.
ColorMatrix& ColorMatrix::rotateRed(double degrees) {
  const double a = degrees * DEG_TO_RAD, co = std::cos(a), s = std::sin(a);
  concat(op([&](C& n) {
    row(n, 2, 0, co, -s, 0, 0);
    row(n, 3, 0, s, co, 0, 0);
  }));
  return *this;
}

ColorMatrix& ColorMatrix::rotateGreen(double degrees) {
  const double a = degrees * DEG_TO_RAD, co = std::cos(a), s = std::sin(a);
  concat(op([&](C& n) {
    row(n, 1, co, 0, s, 0, 0);
    row(n, 3, -s, 0, co, 0, 0);
  }));
  return *this;
}

ColorMatrix& ColorMatrix::rotateBlue(double degrees) {
  const double a = degrees * DEG_TO_RAD, co = std::cos(a), s = std::sin(a);
  concat(op([&](C& n) {
    row(n, 1, co, -s, 0, 0, 0);
    row(n, 2, s, co, 0, 0, 0);
  }));
  return *this;
}

ColorMatrix& ColorMatrix::shearRed(double green, double blue) {
  concat(op([&](C& n) { row(n, 1, 1, green, blue, 0, 0); }));
  return *this;
}

ColorMatrix& ColorMatrix::shearGreen(double red, double blue) {
  concat(op([&](C& n) { row(n, 2, red, 1, blue, 0, 0); }));
  return *this;
}

ColorMatrix& ColorMatrix::shearBlue(double red, double green) {
  concat(op([&](C& n) { row(n, 3, red, green, 1, 0, 0); }));
  return *this;
}

ColorMatrix& ColorMatrix::applyColorDeficiency(const ColorDeficiencyTypes& type) {
  const int i = type.index();
  // The index selects a row of the table, so a value outside it, such as the -1 of an emptied
  // kind, leaves the matrix as it was.
  if (i < 0 || i >= ColorDeficiencyTypes::COUNT) return *this;
  const auto& r = ColorDeficiencyTypes::rows()[static_cast<size_t>(i)];
  concat(op([&](C& n) {
    row(n, 1, r[0], r[1], r[2], 0, 0);
    row(n, 2, r[3], r[4], r[5], 0, 0);
    row(n, 3, r[6], r[7], r[8], 0, 0);
  }));
  return *this;
}

// The source channels are read and the results buffered before the target is written, so both may
// be the same object.
ARGB& ColorMatrix::applyMatrix(const ARGB& source, ARGB& target) const {
  const double r = source.r, g = source.g, b = source.b, a = source.a;
  double out[4];
  for (int i = 1; i <= 4; ++i) {
    // Adding 0.5 before the truncation rounds non-negative results to the nearest whole number:
    // 127.6 becomes 128.1 and then 128. Negative results end at 0 through the clamp.
    const double x = m(i, 1) * r + 0.5 + m(i, 2) * g + m(i, 3) * b + m(i, 4) * a + m(i, 5);
    out[i - 1] = Utils::clamp(std::trunc(x), 0, 255);
  }
  target.a = out[3];
  target.r = out[0];
  target.g = out[1];
  target.b = out[2];
  return target;
}

// Takes the values in the order R, G, B, A, without the rounding and clamping of applyMatrix. A
// short vector is padded with zeros to four, and elements past the fourth are left alone.
std::vector<double>& ColorMatrix::transformVector(std::vector<double>& values) const {
  if (values.size() < 4) values.resize(4, 0.0);
  const double r = values[0], g = values[1], b = values[2], a = values[3];
  for (int i = 1; i <= 4; ++i)
    values[static_cast<size_t>(i - 1)] = m(i, 1) * r + m(i, 2) * g + m(i, 3) * b + m(i, 4) * a + m(i, 5);
  return values;
}

// Runs once per object while hueInitialized stays set, so a later change of the LUMA_R2, LUMA_G2
// or LUMA_B2 weights does not reach helper matrices that already exist.
void ColorMatrix::initHue() {
  if (hueInitialized) return;
  hueInitialized = true;
  preHue = std::make_shared<ColorMatrix>();
  preHue->rotateRed(45).rotateGreen(-39.182655);
  std::vector<double> lum = {LUMA_R2, LUMA_G2, LUMA_B2, 1.0};
  // Must run between the rotations and the shear: the shear factors are ratios of the weights as
  // the rotations leave them.
  preHue->transformVector(lum);
  const double red = lum[0] / lum[2], green = lum[1] / lum[2];
  preHue->shearBlue(red, green);
  postHue = std::make_shared<ColorMatrix>();
  // Undoes the steps of preHue in reverse order with opposite signs, which makes the two matrices
  // cancel out. An angle changed in one must be changed in the other.
  postHue->shearBlue(-red, -green).rotateGreen(39.182655).rotateRed(-45);
}

// Writes the coefficients row by row. A shorter list grows to 20 elements, and a longer one keeps
// its tail.
std::vector<double>& ColorMatrix::toArray(std::vector<double>& list) const {
  if (list.size() < 20) list.resize(20);
  for (size_t i = 0; i < 20; ++i) list[i] = c[i];
  return list;
}

// Gives a x b, so a colour meets b first and a second. The product is built in a temporary and
// stored last, which lets out be a or b; only its coefficients change.
ColorMatrix& ColorMatrix::mulMatrixMatrix(const ColorMatrix& a, const ColorMatrix& b, ColorMatrix& out) {
  C product = a.c;
  ColorMatrix tmp;
  tmp.c = product;
  tmp.concat(b.c);
  out.c = tmp.c;
  return out;
}

// Interpolates element by element: t = 0 gives a, t = 1 gives b, and 0.25 between 1 and 0 gives
// 0.75. Values of t outside 0 to 1 extrapolate. Each element is read before it is written, so out
// may be either input.
ColorMatrix& ColorMatrix::blendMatrixMatrix(const ColorMatrix& a, const ColorMatrix& b, ColorMatrix& out, double t) {
  for (size_t i = 0; i < 20; ++i) out.c[i] = b.c[i] * t + a.c[i] * (1 - t);
  return out;
}

namespace {

rt::Value listOf(const std::vector<double>& v) {
  auto l = rt::newList();
  for (double d : v) l->push(d);
  return rt::Value(l);
}
// Entries that are not numbers become 0 and keep their place, so later ones do not shift; a value
// that is not a list gives an empty vector.
std::vector<double> numbers(const rt::Value& v) {
  std::vector<double> out;
  if (auto l = v.asList())
    for (const auto& e : l->items) out.push_back(e.isNumber() ? e.toFloat() : 0.0);
  return out;
}
// Missing coefficients are 0, not those of the identity, and entries past the twentieth are
// dropped.
C twenty(const rt::Value& v) {
  C out{};
  auto n = numbers(v);
  for (size_t i = 0; i < 20 && i < n.size(); ++i) out[i] = n[i];
  return out;
}
// The fallback serves only a missing or null argument; one of another type counts as 0. So
// threshold(10) uses the factor 256, while a text as the second argument makes it 0.
double num(rt::Args a, size_t i, double fallback) {
  return i < a.size() && !a[i].isNull() ? (a[i].isNumber() ? a[i].toFloat() : 0.0) : fallback;
}
bool truthy(rt::Args a, size_t i) {
  if (i >= a.size() || a[i].isNull()) return false;
  return a[i].isBool() ? a[i].boolValue() : a[i].toInt() != 0;
}

}  // namespace

RT_REGISTER {
  using M = ColorMatrix;
  using rt::Args;
  using rt::Value;
  rt::ClassBuilder<M> b(M::CLASS_NAME);
  b.factory([](Args) { return std::make_shared<M>(); });
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 5; ++j) {
      rt::FieldInfo f;
      f.name = rt::Name("m" + std::to_string(i) + std::to_string(j));
      f.type = "Float";
      // The accessors outlive the loop, so i and j must be captured by value; m11 to m45 each keep
      // their own row and column.
      f.get = [i, j](const rt::Object& o) { return Value(static_cast<const M&>(o).m(i, j)); };
      f.set = [i, j](rt::Object& o, const Value& v) { static_cast<M&>(o).m(i, j) = v.toFloat(); };
      b.info().addField(std::move(f));
    }
  b.field("hueInitialized", &M::hueInitialized);
  b.field("preHue", &M::preHue);
  b.field("postHue", &M::postHue);
  {
    rt::FieldInfo f;
    f.name = rt::Name("matrix");
    f.type = "Array";
    f.get = [](const rt::Object& o) { return listOf(static_cast<const M&>(o).matrix); };
    f.set = [](rt::Object& o, const Value& v) { static_cast<M&>(o).matrix = numbers(v); };
    b.info().addField(std::move(f));
  }
  // The class-wide weights, read at every use, so a script may change them.
  b.staticField("LUMA_R", &M::LUMA_R, "Float")
      .staticField("LUMA_G", &M::LUMA_G, "Float")
      .staticField("LUMA_B", &M::LUMA_B, "Float")
      .staticField("LUMA_R2", &M::LUMA_R2, "Float")
      .staticField("LUMA_G2", &M::LUMA_G2, "Float")
      .staticField("LUMA_B2", &M::LUMA_B2, "Float")
      .staticField("INV3", &M::INV3, "Float");
  b.staticMethod("mulMatrixMatrix", rt::fn([](ColorMatrixPtr a, ColorMatrixPtr b, ColorMatrixPtr out) -> ColorMatrixPtr {
                   if (!a || !b || !out) throw rt::ScriptError("ColorMatrix.mulMatrixMatrix - a matrix is null");
                   M::mulMatrixMatrix(*a, *b, *out);
                   return out;
                 }));
  b.staticMethod("blendMatrixMatrix",
                 rt::fn([](ColorMatrixPtr a, ColorMatrixPtr b, ColorMatrixPtr out, double t) -> ColorMatrixPtr {
                   if (!a || !b || !out) throw rt::ScriptError("ColorMatrix.blendMatrixMatrix - a matrix is null");
                   M::blendMatrixMatrix(*a, *b, *out, t);
                   return out;
                 }));
  auto self = [](M& m) { return Value(std::static_pointer_cast<rt::Object>(m.shared_from_this())); };
  // Operations by name: each argument becomes a number (0 when it is not one), missing ones take defaults.
  auto chain = [&](const char* name, auto f) {
    // Returning the matrix itself lets scripts chain calls. It goes through shared_from_this,
    // which needs an object owned by a shared pointer, as the factory makes it. The callbacks are
    // copied into the stored method because chain's own arguments are gone by the time it runs.
    b.rawMethod(name, [f, self](M& m, Args a) {
      f(m, a);
      return self(m);
    });
  };
  chain("identity", [](M& m, Args) { m.identity(); });
  chain("invert", [](M& m, Args) { m.invert(); });
  chain("adjustSaturation", [](M& m, Args a) { m.adjustSaturation(num(a, 0, 0)); });
  chain("adjustBrightness", [](M& m, Args a) { m.adjustBrightness(num(a, 0, 0)); });
  chain("adjustBrightnessRGB", [](M& m, Args a) { m.adjustBrightnessRGB(num(a, 0, 0), num(a, 1, 0), num(a, 2, 0)); });
  chain("adjustContrast", [](M& m, Args a) { m.adjustContrast(num(a, 0, 0)); });
  chain("adjustContrastRGB", [](M& m, Args a) { m.adjustContrastRGB(num(a, 0, 0), num(a, 1, 0), num(a, 2, 0)); });
  chain("adjustHue", [](M& m, Args a) { m.adjustHue(num(a, 0, 0)); });
  chain("luminance2Alpha", [](M& m, Args) { m.luminance2Alpha(); });
  chain("adjustAlphaContrast", [](M& m, Args a) { m.adjustAlphaContrast(num(a, 0, 0)); });
  chain("colorize", [](M& m, Args a) { m.colorize(a.empty() ? 0 : a[0].toInt(), num(a, 1, 1)); });
  chain("rotateHue", [](M& m, Args a) { m.rotateHue(num(a, 0, 0)); });
  chain("setChannels", [](M& m, Args a) {
    // The defaults 1, 2, 4 and 8 map each channel to itself, so a call without arguments leaves
    // the matrix unchanged.
    m.setChannels(static_cast<int>(num(a, 0, 1)), static_cast<int>(num(a, 1, 2)), static_cast<int>(num(a, 2, 4)),
                  static_cast<int>(num(a, 3, 8)));
  });
  chain("average", [](M& m, Args a) {
    m.average(num(a, 0, 0.33333333), num(a, 1, 0.33333333), num(a, 2, 0.33333333));
  });
  chain("threshold", [](M& m, Args a) { m.threshold(num(a, 0, 0), num(a, 1, 256)); });
  chain("desaturate", [](M& m, Args) { m.desaturate(); });
  chain("setMultiplicators",
        [](M& m, Args a) { m.setMultiplicators(num(a, 0, 1), num(a, 1, 1), num(a, 2, 1), num(a, 3, 1)); });
  chain("clearChannels",
        [](M& m, Args a) { m.clearChannels(truthy(a, 0), truthy(a, 1), truthy(a, 2), truthy(a, 3)); });
  chain("thresholdAlpha", [](M& m, Args a) { m.thresholdAlpha(num(a, 0, 0), num(a, 1, 256)); });
  chain("averageRGB2Alpha", [](M& m, Args) { m.averageRGB2Alpha(); });
  chain("invertAlpha", [](M& m, Args) { m.invertAlpha(); });
  chain("rgb2Alpha", [](M& m, Args a) { m.rgb2Alpha(num(a, 0, 0), num(a, 1, 0), num(a, 2, 0)); });
  chain("setAlpha", [](M& m, Args a) { m.setAlpha(num(a, 0, 0)); });
  chain("rotateRed", [](M& m, Args a) { m.rotateRed(num(a, 0, 0)); });
  chain("rotateGreen", [](M& m, Args a) { m.rotateGreen(num(a, 0, 0)); });
  chain("rotateBlue", [](M& m, Args a) { m.rotateBlue(num(a, 0, 0)); });
  chain("shearRed", [](M& m, Args a) { m.shearRed(num(a, 0, 0), num(a, 1, 0)); });
  chain("shearGreen", [](M& m, Args a) { m.shearGreen(num(a, 0, 0), num(a, 1, 0)); });
  chain("shearBlue", [](M& m, Args a) { m.shearBlue(num(a, 0, 0), num(a, 1, 0)); });
  chain("applyColorDeficiency", [](M& m, Args a) {
    // A missing argument or one of another type changes nothing, and the call still returns the
    // matrix.
    if (auto t = a.empty() ? nullptr : a[0].as<ColorDeficiencyTypes>()) m.applyColorDeficiency(*t);
  });
  b.rawMethod("applyMatrix", [](M& m, Args a) {
    auto source = a.size() > 0 ? a[0].as<ARGB>() : nullptr;
    auto target = a.size() > 1 ? a[1].as<ARGB>() : nullptr;
    if (!source || !target) throw rt::ScriptError("ColorMatrix.applyMatrix - the source or the target is null");
    m.applyMatrix(*source, *target);
    return Value(std::static_pointer_cast<rt::Object>(target));
  });
  b.rawMethod("initHue", [](M& m, Args) {
    m.initHue();
    return Value();
  });
  b.rawMethod("set", [](M& m, Args a) {
    m.set(twenty(a.empty() ? Value() : a[0]));
    return Value();
  });
  b.rawMethod("mul", [](M& m, Args a) {
    m.mul(twenty(a.empty() ? Value() : a[0]));
    return Value();
  });
  // A list argument that is not all numbers is worked on as a new numeric copy, which is returned.
  b.rawMethod("toArray", [](M& m, Args a) {
    auto l = a.empty() ? nullptr : a[0].asList();
    std::vector<double> v = numbers(a.empty() ? Value() : a[0]);
    m.toArray(v);
    // No list at all counts as not numeric and yields a new list, while an empty list passes the
    // test and is filled in place.
    bool allNumbers = l != nullptr;
    if (l)
      for (const auto& e : l->items) allNumbers = allNumbers && e.isNumber();
    if (!allNumbers) return listOf(v);
    // Only the first 20 entries are overwritten: a list of 3 grows to 20, and one of 25 keeps its
    // last five.
    l->items.resize(std::max(l->items.size(), v.size()));
    for (size_t i = 0; i < 20; ++i) l->items[i] = Value(v[i]);
    return Value(l);
  });
  b.rawMethod("transformVector", [](M& m, Args a) {
    auto l = a.empty() ? nullptr : a[0].asList();
    std::vector<double> v = numbers(a.empty() ? Value() : a[0]);
    m.transformVector(v);
    bool allNumbers = l != nullptr;
    if (l)
      for (const auto& e : l->items) allNumbers = allNumbers && e.isNumber();
    if (!allNumbers) return listOf(v);
    // Works in place like toArray, but on the first four entries, so the caller's list object is
    // the one returned.
    l->items.resize(std::max(l->items.size(), size_t{4}));
    for (size_t i = 0; i < 4; ++i) l->items[i] = Value(v[i]);
    return Value(l);
  });
  b.rawMethod("toString", [](M&, Args) { return Value("ColorMatrix"); });
}

}  // namespace orlinth
