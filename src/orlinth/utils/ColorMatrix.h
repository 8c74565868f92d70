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

  virtual ColorMatrix& identity();
  virtual ColorMatrix& invert();
  virtual ColorMatrix& adjustSaturation(double s);
  virtual ColorMatrix& adjustBrightness(double v) { return adjustBrightnessRGB(v, v, v); }
  virtual ColorMatrix& adjustBrightnessRGB(double r, double g, double b);
  virtual ColorMatrix& adjustContrast(double v) { return adjustContrastRGB(v, v, v); }
  virtual ColorMatrix& adjustContrastRGB(double r, double g, double b);
  virtual ColorMatrix& adjustHue(double degrees);
  virtual ColorMatrix& luminance2Alpha();
  virtual ColorMatrix& adjustAlphaContrast(double v);
  virtual ColorMatrix& colorize(int rgb, double amount = 1);
  virtual ColorMatrix& rotateHue(double degrees);
  virtual ColorMatrix& setChannels(int red = 1, int green = 2, int blue = 4, int alpha = 8);
  virtual ColorMatrix& average(double red = 0.33333333, double green = 0.33333333, double blue = 0.33333333);
  virtual ColorMatrix& threshold(double t, double factor = 256);
  virtual ColorMatrix& desaturate();
  virtual ColorMatrix& setMultiplicators(double red = 1, double green = 1, double blue = 1, double alpha = 1);
  virtual ColorMatrix& clearChannels(bool red = false, bool green = false, bool blue = false, bool alpha = false);
  virtual ColorMatrix& thresholdAlpha(double t, double factor = 256);
  virtual ColorMatrix& averageRGB2Alpha();
  virtual ColorMatrix& invertAlpha();
  virtual ColorMatrix& rgb2Alpha(double r, double g, double b);
  virtual ColorMatrix& setAlpha(double alpha);
  virtual ColorMatrix& rotateRed(double degrees);
  virtual ColorMatrix& rotateGreen(double degrees);
  virtual ColorMatrix& rotateBlue(double degrees);
  virtual ColorMatrix& shearRed(double green, double blue);
  virtual ColorMatrix& shearGreen(double red, double blue);
  virtual ColorMatrix& shearBlue(double red, double green);
  virtual ColorMatrix& applyColorDeficiency(const ColorDeficiencyTypes& type);
  // Rounds (adds 0.5, truncates) and clamps each row to 0..255; source and target may be the same.
  virtual ARGB& applyMatrix(const ARGB& source, ARGB& target) const;
  // Entries 0-3 as R, G, B, A, transformed in place without clamping; a shorter list grows to four.
  virtual std::vector<double>& transformVector(std::vector<double>& values) const;
  virtual void initHue();
  // Writes the 20 coefficients into list[0..19], growing it as needed.
  virtual std::vector<double>& toArray(std::vector<double>& list) const;
  virtual void set(const Coefficients& values) { c = values; }
  virtual void mul(const Coefficients& n) { concat(n); }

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
