#pragma once
// ColorMatrix: a 4 x 5 colour transform (rows red, green, blue, alpha; four factors and an offset on the 0-255
// scale) built by chaining colour operations, each multiplied in on the right so that the newest acts first.
// Owns its 20 coefficients, the flat `matrix` list the filter builders fill and its hue-rotation frame.
#include <array>
#include <memory>
#include <vector>

#include "runtime/Registry.h"

namespace orlinth {

class ARGB;
class ColorDeficiencyTypes;

class ColorMatrix : public rt::Registered<ColorMatrix> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.utils.ColorMatrix";
  using Coefficients = std::array<double, 20>;  // row order m11..m15, m21..m25, m31..m35, m41..m45

  static inline double LUMA_R = 0.212671, LUMA_G = 0.71516, LUMA_B = 0.072169;
  static inline double LUMA_R2 = 0.3086, LUMA_G2 = 0.6094, LUMA_B2 = 0.082;
  static inline double INV3 = 1.0 / 3.0;
  static constexpr double DEG_TO_RAD = 0.01745329251994278;

  ColorMatrix() { identity(); }

  // Coefficient of row i, column j, both from 1 (m(1, 5) is the red offset).
  double& m(int i, int j) { return c[(i - 1) * 5 + (j - 1)]; }
  double m(int i, int j) const { return c[(i - 1) * 5 + (j - 1)]; }
  const Coefficients& coefficients() const { return c; }

  ColorMatrix& identity();
  ColorMatrix& invert();
  ColorMatrix& adjustSaturation(double s);
  ColorMatrix& adjustBrightness(double v) { return adjustBrightnessRGB(v, v, v); }
  ColorMatrix& adjustBrightnessRGB(double r, double g, double b);
  ColorMatrix& adjustContrast(double v) { return adjustContrastRGB(v, v, v); }
  ColorMatrix& adjustContrastRGB(double r, double g, double b);
  ColorMatrix& adjustHue(double degrees);
  ColorMatrix& luminance2Alpha();
  ColorMatrix& adjustAlphaContrast(double v);
  ColorMatrix& colorize(int rgb, double amount = 1);
  ColorMatrix& rotateHue(double degrees);
  ColorMatrix& setChannels(int red = 1, int green = 2, int blue = 4, int alpha = 8);
  ColorMatrix& average(double red = 0.33333333, double green = 0.33333333, double blue = 0.33333333);
  ColorMatrix& threshold(double t, double factor = 256);
  ColorMatrix& desaturate();
  ColorMatrix& setMultiplicators(double red = 1, double green = 1, double blue = 1, double alpha = 1);
  ColorMatrix& clearChannels(bool red = false, bool green = false, bool blue = false, bool alpha = false);
  ColorMatrix& thresholdAlpha(double t, double factor = 256);
  ColorMatrix& averageRGB2Alpha();
  ColorMatrix& invertAlpha();
  ColorMatrix& rgb2Alpha(double r, double g, double b);
  ColorMatrix& setAlpha(double alpha);
  ColorMatrix& rotateRed(double degrees);
  ColorMatrix& rotateGreen(double degrees);
  ColorMatrix& rotateBlue(double degrees);
  ColorMatrix& shearRed(double green, double blue);
  ColorMatrix& shearGreen(double red, double blue);
  ColorMatrix& shearBlue(double red, double green);
  ColorMatrix& applyColorDeficiency(const ColorDeficiencyTypes& type);
  // Rounds (adds 0.5, truncates) and clamps each row to 0..255; source and target may be the same.
  ARGB& applyMatrix(const ARGB& source, ARGB& target) const;
  // Entries 0-3 as R, G, B, A, transformed in place without clamping; a shorter list grows to four.
  std::vector<double>& transformVector(std::vector<double>& values) const;
  void initHue();
  // Writes the 20 coefficients into list[0..19], growing it as needed.
  std::vector<double>& toArray(std::vector<double>& list) const;
  void set(const Coefficients& values) { c = values; }
  void mul(const Coefficients& n) { concat(n); }

  // out = a x b; out may be a.
  static ColorMatrix& mulMatrixMatrix(const ColorMatrix& a, const ColorMatrix& b, ColorMatrix& out);
  static ColorMatrix& blendMatrixMatrix(const ColorMatrix& a, const ColorMatrix& b, ColorMatrix& out, double t);

  // The four factor rows and offsets of an operation, identity where not given.
  static Coefficients identityCoefficients();

  std::vector<double> matrix;
  std::shared_ptr<ColorMatrix> preHue, postHue;
  bool hueInitialized = false;

private:
  // current = current x n.
  void concat(const Coefficients& n);
  Coefficients c{};
};

using ColorMatrixPtr = std::shared_ptr<ColorMatrix>;

}  // namespace orlinth
