/*
 * Checks the 4-by-5 colour matrix and the colour-deficiency kinds that feed it. The table-driven
 * tests start from the identity, apply one or two operations and compare all twenty coefficients
 * with numbers worked out by hand; others push a colour through the matrix and check the channels
 * that come out. The fifth entry of a row is an offset on the 0 to 255 scale, and an operation
 * chained later acts on the input earlier. The tests by name reach the same class through the
 * runtime registry, with boxed values in place of C++ arguments.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "orlinth/utils/ARGB.h"
#include "orlinth/utils/ColorDeficiencyTypes.h"
#include "orlinth/utils/ColorMatrix.h"
#include "runtime/Registry.h"
#include "runtime/ScriptError.h"

using orlinth::ARGB;
using orlinth::ColorDeficiencyTypes;
using orlinth::ColorMatrix;
using orlinth::ColorMatrixPtr;

namespace {

// Starts from an empty vector, so toArray has to grow it to twenty entries; expectRows indexes the
// result up to 19 on that basis.
std::vector<double> flat(const ColorMatrix& m) {
  std::vector<double> out;
  m.toArray(out);
  return out;
}

// Rows given as five numbers each, red to alpha.
void expectRows(const ColorMatrix& m, const std::vector<double>& rows, double tolerance = 1e-9,
                const char* what = "") {
  auto got = flat(m);
  // A fatal assertion leaves this helper before a mistyped row list is indexed past its end. It
  // does not end the calling test, which carries on.
  ASSERT_EQ(rows.size(), 20u);
  for (size_t i = 0; i < 20; ++i)
    EXPECT_NEAR(got[i], rows[i], tolerance) << what << " coefficient " << i << " (row " << i / 5 + 1 << ")";
}

// Row by row: the ones sit at indexes 0, 6, 12 and 18, the offsets at 4, 9, 14 and 19.
const std::vector<double> kIdentity = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

// Takes the colour by value because transformVector overwrites the vector it is given.
std::vector<double> apply(const ColorMatrix& m, std::vector<double> rgba) { return m.transformVector(rgba); }

}  // namespace

TEST(ColorMatrix, ANewMatrixIsTheIdentity) {
  ColorMatrix m;
  expectRows(m, kIdentity);
  EXPECT_EQ(apply(m, {10, 20, 30, 40}), (std::vector<double>{10, 20, 30, 40}));
  std::vector<double> longer(25, 7.0);
  m.toArray(longer);
  EXPECT_EQ(longer[20], 7.0) << "entries past the twentieth are left alone";
}

// The neutral amount depends on the operation: saturation is a scale and rests at 1, while offsets
// and angles rest at 0. Each case gets a fresh matrix, so two errors cannot cancel out.
TEST(ColorMatrix, NeutralAmountsLeaveTheMatrixUnchanged) {
  struct Case { const char* what; void (*op)(ColorMatrix&); };
  const Case cases[] = {
      {"saturation 1", [](ColorMatrix& m) { m.adjustSaturation(1); }},
      {"brightness 0", [](ColorMatrix& m) { m.adjustBrightness(0); }},
      {"contrast 0", [](ColorMatrix& m) { m.adjustContrast(0); }},
      {"hue 0", [](ColorMatrix& m) { m.adjustHue(0); }},
      {"rotateHue 0", [](ColorMatrix& m) { m.rotateHue(0); }},
      {"setChannels", [](ColorMatrix& m) { m.setChannels(); }},
      {"setMultiplicators", [](ColorMatrix& m) { m.setMultiplicators(); }},
      {"colorize amount 0", [](ColorMatrix& m) { m.colorize(0xFF0000, 0); }},
      {"clearChannels none", [](ColorMatrix& m) { m.clearChannels(); }},
  };
  for (const Case& c : cases) {
    ColorMatrix m;
    c.op(m);
    expectRows(m, kIdentity, 1e-9, c.what);
  }
}

// Saturation 0.15 mixes 0.85 of the luminance weights with 0.15 on the diagonal, so the first
// entry is 0.85 * 0.212671 + 0.15 = 0.33077035. Contrast 0.5 scales by 1.5 and offsets by -128 *
// 0.5 = -64, which leaves 128 where it was. Threshold 128 scales luminance by 256 and subtracts
// 256 * 128 = 32768, so results fall far outside 0 to 255 except close to the limit.
TEST(ColorMatrix, OperationsAgainstHandComputedRows) {
  // These weights add up to 1, so desaturating keeps a grey at its level. Hue 180 is twice the
  // weights minus the identity, and its rows add up to 2 - 1 = 1 as well.
  const double LR = 0.212671, LG = 0.71516, LB = 0.072169;
  // Order shows in the two-step cases. Inverting and then brightening by 0.1 gives 255 - (x +
  // 25.5) = 229.5 - x. clearChannels behaves differently: after full brightness the red row loses
  // its 255 offset too, so it wipes the finished row and does not merely blank the input channel.
  struct Case { const char* what; void (*op)(ColorMatrix&); std::vector<double> rows; double tol; };
  // setChannels takes a bit mask for each output channel, where 1 stands for red, 4 for blue and 8
  // for alpha. Green from mask 5 = 1 + 4 therefore takes half of red and half of blue.
  const std::vector<Case> cases = {
      {"brightness 100%", [](ColorMatrix& m) { m.adjustBrightness(1); },
       {1, 0, 0, 0, 255, 0, 1, 0, 0, 255, 0, 0, 1, 0, 255, 0, 0, 0, 1, 0}, 1e-12},
      {"brightness twice 0.1", [](ColorMatrix& m) { m.adjustBrightness(0.1).adjustBrightness(0.1); },
       {1, 0, 0, 0, 51, 0, 1, 0, 0, 51, 0, 0, 1, 0, 51, 0, 0, 0, 1, 0}, 1e-9},
      {"saturation 15%", [](ColorMatrix& m) { m.adjustSaturation(0.15); },
       {0.33077035, 0.607886, 0.06134365, 0, 0, 0.18077035, 0.757886, 0.06134365, 0, 0,
        0.18077035, 0.607886, 0.21134365, 0, 0, 0, 0, 0, 1, 0}, 1e-8},
      {"saturation 0 is desaturate", [](ColorMatrix& m) { m.adjustSaturation(0); },
       {LR, LG, LB, 0, 0, LR, LG, LB, 0, 0, LR, LG, LB, 0, 0, 0, 0, 0, 1, 0}, 1e-12},
      {"contrast 0.5", [](ColorMatrix& m) { m.adjustContrast(0.5); },
       {1.5, 0, 0, 0, -64, 0, 1.5, 0, 0, -64, 0, 0, 1.5, 0, -64, 0, 0, 0, 1, 0}, 1e-12},
      {"threshold 128", [](ColorMatrix& m) { m.threshold(128); },
       {54.443776, 183.08096, 18.475264, 0, -32768, 54.443776, 183.08096, 18.475264, 0, -32768,
        54.443776, 183.08096, 18.475264, 0, -32768, 0, 0, 0, 1, 0}, 1e-6},
      {"invert then brighten acts brighten first", [](ColorMatrix& m) { m.invert().adjustBrightness(0.1); },
       {-1, 0, 0, 0, 229.5, 0, -1, 0, 0, 229.5, 0, 0, -1, 0, 229.5, 0, 0, 0, 1, 0}, 1e-9},
      {"colorize red", [](ColorMatrix& m) { m.colorize(0xFF0000); },
       {LR, LG, LB, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, 1e-12},
      {"clearChannels red", [](ColorMatrix& m) { m.adjustBrightness(1).clearChannels(true); },
       {0, 0, 0, 0, 0, 0, 1, 0, 0, 255, 0, 0, 1, 0, 255, 0, 0, 0, 1, 0}, 1e-12},
      {"rotateRed 90", [](ColorMatrix& m) { m.rotateRed(90); },
       {1, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0}, 1e-9},
      {"hue 180", [](ColorMatrix& m) { m.adjustHue(180); },
       {2 * LR - 1, 2 * LG, 2 * LB, 0, 0, 2 * LR, 2 * LG - 1, 2 * LB, 0, 0, 2 * LR, 2 * LG, 2 * LB - 1, 0, 0,
        0, 0, 0, 1, 0}, 1e-9},
      {"invertAlpha", [](ColorMatrix& m) { m.invertAlpha(); },
       {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, -1, 255}, 1e-12},
      {"setChannels green from red and blue", [](ColorMatrix& m) { m.setChannels(1, 5, 4, 8); },
       {1, 0, 0, 0, 0, 0.5, 0, 0.5, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}, 1e-12},
  };
  // The tolerance travels with the case because rounding error grows with the size of the entries:
  // 1e-12 suits plain scales and offsets, 1e-6 the threshold with its offset of 32768.
  for (const Case& c : cases) {
    ColorMatrix m;
    c.op(m);
    expectRows(m, c.rows, c.tol, c.what);
  }
}

TEST(ColorMatrix, AverageDefaultsAreNotAThird) {
  ColorMatrix m;
  m.average();
  auto white = apply(m, {255, 255, 255, 255});
  // The default weights add up to 0.99999999, so white comes out as 255 * 0.99999999. Exact thirds
  // would give 255 and fail at this tolerance.
  EXPECT_NEAR(white[0], 254.99999745, 1e-9);
  ColorMatrix a;
  a.averageRGB2Alpha();
  // Alpha goes in as 0 and comes out as 255, so it is built from the colour channels.
  EXPECT_NEAR(apply(a, {255, 255, 255, 0})[3], 255, 1e-9);
}

TEST(ColorMatrix, HueFrameIsPreparedOnceAndTurnsCompose) {
  ColorMatrix m;
  m.initHue();
  // Fatal, because the two halves are null until initHue has run and are dereferenced below. They
  // have to cancel each other for a hue turn of 0 to leave the colours alone.
  ASSERT_TRUE(m.hueInitialized);
  // preHue x postHue is the identity.
  ColorMatrix product;
  ColorMatrix::mulMatrixMatrix(*m.preHue, *m.postHue, product);
  expectRows(product, kIdentity, 1e-9);
  // The frame's shear factors: the luminance weights seen through its two rotations.
  ColorMatrix turn;
  turn.rotateRed(45).rotateGreen(-39.182655);
  std::vector<double> lum = {ColorMatrix::LUMA_R2, ColorMatrix::LUMA_G2, ColorMatrix::LUMA_B2, 1.0};
  // Overwrites lum, so the ratios below come from the turned weights. Dividing by the third entry
  // removes their common scale.
  turn.transformVector(lum);
  EXPECT_NEAR(lum[0] / lum[2], 0.305350, 1e-5);
  EXPECT_NEAR(lum[1] / lum[2], 0.404256, 1e-5);
  ColorMatrix full;
  full.rotateHue(360);
  expectRows(full, kIdentity, 1e-9, "a full turn");
  // Turns add up: 90 and 90 must match 180 in all coefficients, which also covers using the hue
  // frame twice on one matrix.
  ColorMatrix twice, once;
  twice.rotateHue(90).rotateHue(90);
  once.rotateHue(180);
  expectRows(twice, flat(once), 1e-9, "two quarter turns");
}

TEST(ColorMatrix, ApplyMatrixRoundsAndClamps) {
  ColorMatrix m;
  // The values sit around the rounding point: 100.4 goes down to 100, 100.5 goes up to 101, and -3
  // is held at 0. Alpha comes first in the constructor.
  ARGB source(255, 100.4, 100.5, -3);
  ARGB target;
  m.applyMatrix(source, target);
  EXPECT_EQ(target.a, 255);
  EXPECT_EQ(target.r, 100);
  EXPECT_EQ(target.g, 101);
  EXPECT_EQ(target.b, 0);
  m.adjustBrightness(1);
  // The matrix was the identity until the line above. Now red becomes 100 + 255 = 355 and is held
  // at 255. With one record in both places, applyMatrix has to read its inputs before it
  // overwrites them.
  m.applyMatrix(target, target);
  EXPECT_EQ(target.r, 255) << "source and target may be one record";
}

TEST(ColorMatrix, ProductsAndBlends) {
  ColorMatrix a, b, out;
  a.adjustBrightness(0.1);
  b.invert();
  ColorMatrix expected;
  expected.adjustBrightness(0.1).invert();
  // The first factor is also the output, so the product must not read entries it has already
  // replaced. The second factor acts on the input first, as in a chain of calls: x becomes 255 - x
  // + 25.5 = 280.5 - x.
  ColorMatrix::mulMatrixMatrix(a, b, a);
  expectRows(a, flat(expected));
  // The last argument is the share of the second matrix: 0 gives back the first, 1 the second.
  ColorMatrix::blendMatrixMatrix(a, b, out, 0);
  expectRows(out, flat(a));
  ColorMatrix::blendMatrixMatrix(a, b, out, 1);
  expectRows(out, flat(b));
  ColorMatrix c;
  c.mul(b.coefficients());
  expectRows(c, flat(b));
}

TEST(ColorMatrix, OperationsByName) {
  auto m = rt::Registry::instance().create(ColorMatrix::CLASS_NAME, {});
  ASSERT_TRUE(m);
  rt::Value v(m);
  // Text reaches the operation as a boxed value and adds an offset of 0 without throwing. The next
  // call with 1 then lands on exactly 255, so nothing is left over from this one.
  rt::Value amount[] = {rt::Value("not a number")};
  m->callMethod(rt::Name("adjustBrightness"), rt::Args(amount));
  EXPECT_EQ(v.get("m15").toFloat(), 0) << "a non-number counts as 0";
  rt::Value one[] = {rt::Value(1)};
  m->callMethod(rt::Name("adjustBrightness"), rt::Args(one));
  EXPECT_EQ(v.get("m15").toFloat(), 255);
  auto list = rt::newList({"x"});
  rt::Value arg[] = {rt::Value(list)};
  // A caller passing such a list has to use the returned one, since the twenty coefficients arrive
  // there.
  rt::Value copy = m->callMethod(rt::Name("toArray"), rt::Args(arg));
  EXPECT_NE(copy.identity(), rt::Value(list).identity()) << "a list of non-numbers is worked on as a copy";
  EXPECT_EQ(copy.asList()->size(), 20u);
}

// Every field, class-wide value and operation of the class answers to its name.
TEST(ColorMatrix, EveryMemberIsReachableByName) {
  const rt::ClassInfo* info = rt::Registry::instance().find(ColorMatrix::CLASS_NAME);
  // Fatal because info is dereferenced below. The lookups that follow are not, so one run reports
  // all missing names.
  ASSERT_TRUE(info);
  std::vector<std::string> fields = {"matrix", "preHue", "postHue", "hueInitialized"};
  // Builds m11 to m45, row digit before column digit.
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 5; ++j) fields.push_back("m" + std::to_string(i) + std::to_string(j));
  for (const std::string& f : fields) EXPECT_TRUE(info->findField(rt::Name(f))) << "field " << f;
  for (const char* s : {"LUMA_R", "LUMA_G", "LUMA_B", "LUMA_R2", "LUMA_G2", "LUMA_B2", "INV3"})
    EXPECT_TRUE(info->findStatic(rt::Name(s))) << "class value " << s;
  for (const char* op :
       {"identity", "invert", "adjustSaturation", "adjustBrightness", "adjustBrightnessRGB", "adjustContrast",
        "adjustContrastRGB", "adjustHue", "luminance2Alpha", "adjustAlphaContrast", "colorize", "rotateHue",
        "setChannels", "average", "threshold", "desaturate", "setMultiplicators", "clearChannels", "thresholdAlpha",
        "averageRGB2Alpha", "invertAlpha", "rgb2Alpha", "setAlpha", "rotateRed", "rotateGreen", "rotateBlue",
        "shearRed", "shearGreen", "shearBlue", "applyColorDeficiency", "applyMatrix", "transformVector", "initHue",
        "toArray", "set", "mul"})
    EXPECT_TRUE(info->findMethod(rt::Name(op))) << "operation " << op;
  for (const char* op : {"mulMatrixMatrix", "blendMatrixMatrix"})
    EXPECT_TRUE(info->findStaticMethod(rt::Name(op))) << "class operation " << op;
}

TEST(ColorMatrix, FieldsClassValuesAndOperationsWorkByName) {
  const rt::ClassInfo* info = rt::Registry::instance().find(ColorMatrix::CLASS_NAME);
  ASSERT_TRUE(info);
  auto make = [] { return std::static_pointer_cast<ColorMatrix>(rt::Registry::instance().create(ColorMatrix::CLASS_NAME, {})); };
  auto m = make();
  // The box refers to the same object as m, so changes made through the C++ pointer show up in
  // v.get.
  rt::Value v(std::static_pointer_cast<rt::Object>(m));
  // The hue frame's halves are null until prepared; the flat list is empty until a builder fills it.
  EXPECT_TRUE(v.get("preHue").isNull());
  EXPECT_EQ(v.get("matrix").asList()->size(), 0u);
  m->callMethod(rt::Name("initHue"), {});
  EXPECT_TRUE(v.get("preHue").as<ColorMatrix>());
  EXPECT_TRUE(v.get("postHue").as<ColorMatrix>());
  m->matrix = {1, 2, 3};
  EXPECT_EQ(v.get("matrix").asList()->size(), 3u);

  // A class value changed by name is what the next operation uses.
  EXPECT_DOUBLE_EQ(info->getStatic(rt::Name("LUMA_R")).toFloat(), 0.212671);
  EXPECT_DOUBLE_EQ(info->getStatic(rt::Name("INV3")).toFloat(), 1.0 / 3.0);
  // The weight is shared by the whole process. It is put back straight after the one operation
  // that needs 0.5, or later tests would compute with the changed value; grey keeps the
  // coefficients it got in between.
  info->setStatic(rt::Name("LUMA_R"), rt::Value(0.5));
  ColorMatrix grey;
  grey.desaturate();
  info->setStatic(rt::Name("LUMA_R"), rt::Value(0.212671));
  EXPECT_DOUBLE_EQ(grey.m(1, 1), 0.5);
  EXPECT_DOUBLE_EQ(ColorMatrix::LUMA_R, 0.212671);

  // applyMatrix writes the target record and returns it.
  m->adjustBrightness(1);
  auto source = std::make_shared<ARGB>(255, 10, 20, 30);
  auto target = std::make_shared<ARGB>();
  rt::Value colours[] = {rt::Value(std::static_pointer_cast<rt::Object>(source)),
                         rt::Value(std::static_pointer_cast<rt::Object>(target))};
  // Red is 10 + 255, held at 255, and the returned value must be the target object itself, not a
  // copy.
  rt::Value out = m->callMethod(rt::Name("applyMatrix"), rt::Args(colours));
  EXPECT_EQ(out.as<ARGB>(), target);
  EXPECT_EQ(target->r, 255);
  EXPECT_EQ(target->a, 255);

  // The class operations by name: a product into its first matrix, and a blend.
  auto a = make(), b = make(), blend = make();
  a->adjustBrightness(0.1);
  b->invert();
  ColorMatrix expected;
  expected.adjustBrightness(0.1).invert();
  auto obj = [](const ColorMatrixPtr& p) { return rt::Value(std::static_pointer_cast<rt::Object>(p)); };
  rt::Value product[] = {obj(a), obj(b), obj(a)};
  EXPECT_EQ(info->callStatic(rt::Name("mulMatrixMatrix"), rt::Args(product)).as<ColorMatrix>(), a);
  expectRows(*a, flat(expected));
  // Halfway between inversion and identity the offset is (255 + 0) / 2 = 127.5.
  rt::Value half[] = {obj(b), obj(make()), obj(blend), rt::Value(0.5)};
  info->callStatic(rt::Name("blendMatrixMatrix"), rt::Args(half));
  EXPECT_DOUBLE_EQ(blend->m(1, 1), 0.0) << "-1 and 1 halfway";
  EXPECT_DOUBLE_EQ(blend->m(1, 5), 127.5);
}

TEST(ColorDeficiency, KindsMixChannelsAndKeepOffsets) {
  ColorMatrix d;
  // byName gives null for an unknown name, so this dereference depends on the exact spelling.
  d.applyColorDeficiency(*ColorDeficiencyTypes::byName("Deuteranopia"));
  expectRows(d, {0.625, 0.375, 0, 0, 0, 0.7, 0.3, 0, 0, 0, 0, 0.3, 0.7, 0, 0, 0, 0, 0, 1, 0});
  ColorMatrix a;
  a.applyColorDeficiency(*ColorDeficiencyTypes::byIndex(ColorDeficiencyTypes::Achromatopsia));
  expectRows(a, {0.299, 0.587, 0.114, 0, 0, 0.299, 0.587, 0.114, 0, 0, 0.299, 0.587, 0.114, 0, 0, 0, 0, 0, 1, 0});
  // The 25.5 offset from the brightness step must survive the mixing. White then reveals the row
  // sums: 255 comes out as 255 when a row adds up to 1.
  for (int i = 0; i < ColorDeficiencyTypes::COUNT; ++i) {
    ColorMatrix m;
    m.adjustBrightness(0.1).applyColorDeficiency(*ColorDeficiencyTypes::byIndex(i));
    EXPECT_NEAR(m.m(1, 5), 25.5, 1e-9) << ColorDeficiencyTypes::names()[i];
    ColorMatrix plain;
    plain.applyColorDeficiency(*ColorDeficiencyTypes::byIndex(i));
    auto white = apply(plain, {255, 255, 255, 255});
    // The blue row of this kind adds up to 0.999, and 255 * 0.999 = 254.745. Its red row still
    // adds up to 1.
    const double blue = i == ColorDeficiencyTypes::Achromatomaly ? 254.745 : 255;
    EXPECT_NEAR(white[0], 255, 1e-9) << ColorDeficiencyTypes::names()[i];
    EXPECT_NEAR(white[2], blue, 1e-9) << ColorDeficiencyTypes::names()[i];
  }
  // A kind constructed directly with index -1, outside the named set, must leave the matrix alone.
  ColorDeficiencyTypes emptied("", -1);
  ColorMatrix unchanged;
  unchanged.applyColorDeficiency(emptied);
  expectRows(unchanged, kIdentity);
}

TEST(ColorDeficiency, LookupByNameIndexAndConstruction) {
  // Case counts, and a miss is a null pointer; create throws instead.
  EXPECT_EQ(ColorDeficiencyTypes::byName("protanopia"), nullptr);
  ASSERT_NE(ColorDeficiencyTypes::byName("Protanopia"), nullptr);
  EXPECT_EQ(ColorDeficiencyTypes::byName("Protanopia")->index(), 0);
  EXPECT_EQ(ColorDeficiencyTypes::byName("Tritanomaly"), ColorDeficiencyTypes::byIndex(5)) << "one object per kind";
  EXPECT_EQ(ColorDeficiencyTypes::byIndex(3)->toString(), "ColorDeficiencyTypes.Deuteranomaly");
  // create hands out the shared object too, so kinds can be compared by pointer.
  EXPECT_EQ(ColorDeficiencyTypes::create("Tritanopia", 0), ColorDeficiencyTypes::byIndex(4));
  // ADD_FAILURE does not throw, so reaching it means create returned normally.
  try {
    ColorDeficiencyTypes::create("Tritanopia", 1);
    ADD_FAILURE() << "an argument list must throw";
  } catch (const rt::ScriptError& e) {
    EXPECT_STREQ(e.what(), "Invalid enum arg count for ColorDeficiencyTypes_obj.Tritanopia: expected 0, got 1");
  }
  try {
    ColorDeficiencyTypes::create("Blue", 0);
    ADD_FAILURE() << "an unknown name must throw";
  } catch (const rt::ScriptError& e) {
    EXPECT_STREQ(e.what(), "Invalid enum constructor for ColorDeficiencyTypes_obj: Blue");
  }
}
