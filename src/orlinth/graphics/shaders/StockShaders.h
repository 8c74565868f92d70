#pragma once
// The stock full-screen effects. Each wraps one post-processing pass with a fixed fragment program and exposes its
// float uniforms as named parameters; the values live in the pass's uniform table.
#include <memory>
#include <optional>
#include <string>

#include "orlinth/graphics/shaders/PostProcess.h"
#include "runtime/Registry.h"

namespace orlinth {

// The base of the stock shaders: set, read or tween a parameter, switch the effect on or off, scale its clock and
// chain it into another effect. Owns its pass (`model`); without one (a bad external file) every operation does
// nothing and parameters read -1.
class BasicShader : public rt::Registered<BasicShader> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.shaders.BasicShader";
  BasicShader() = default;

  void setProperty(const std::string& name, double value);
  double getProperty(const std::string& name) const;
  void tweenProperty(const std::string& name, double target, double duration = 1.0,
                     std::optional<platform::tween::Easing> easing = std::nullopt);
  // Hands the pass to the engine, shown in its shader layer.
  void enable();
  // Clears every pass of the engine, then takes this one off its parent.
  void disable();
  void setTimeScale(double scale);
  // Adds this pass to the engine, chains it into next's pass and gives next back, so that calls chain.
  std::shared_ptr<BasicShader> combine(const std::shared_ptr<BasicShader>& next);

  PostProcessPtr model;
};

// Mixes the picture towards a colour.
class TintShader : public rt::Registered<TintShader, BasicShader> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.shaders.TintShader";
  explicit TintShader(int color, double amount = 1.0);
  void setAmount(double amount);
  // 0xRRGGBB; higher bits are ignored.
  void setColor(int color);
};

// Sharpens edges against the four neighbours.
class SharpenShader : public rt::Registered<SharpenShader, BasicShader> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.shaders.SharpenShader";
  explicit SharpenShader(double amount = 2.0);
  void setAmount(double amount);
};

class SepiaShader : public rt::Registered<SepiaShader, BasicShader> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.shaders.SepiaShader";
  SepiaShader();
};

// Black horizontal bands `scale` window pixels high, alternating with the picture, the bottom one black.
class ScanlineShader : public rt::Registered<ScanlineShader, BasicShader> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.shaders.ScanlineShader";
  explicit ScanlineShader(double scale = 1.0);
  void setScale(double scale);
};

class InvertShader : public rt::Registered<InvertShader, BasicShader> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.shaders.InvertShader";
  InvertShader();
};

// A pass with a fragment program given as text.
class InlineShader : public rt::Registered<InlineShader, BasicShader> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.shaders.InlineShader";
  explicit InlineShader(const std::string& fragment);
};

// Rotates the hue.
class HueShader : public rt::Registered<HueShader, BasicShader> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.shaders.HueShader";
  explicit HueShader(double hue = 0, bool inDegrees = true);
  void setHue(double hue, bool inDegrees = true);
};

class GrayscaleShader : public rt::Registered<GrayscaleShader, BasicShader> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.shaders.GrayscaleShader";
  GrayscaleShader();
};

// Animated film grain, weakest on black and on full luminance.
class GrainShader : public rt::Registered<GrainShader, BasicShader> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.shaders.GrainShader";
  explicit GrainShader(double grainAmount = 0.05, bool colored = false, double colorAmount = 0.6,
                       double grainSize = 1.6, double luminance = 1.0);
  void enableColor();
  void disableColor();
  void setGrainAmount(double value);
  void setColorAmount(double value);
  void setGrainSize(double value);
  void setLuminance(double value);
};

// A pass whose program is the asset "assets/data/" + file name (a ".glslx" document or a bare fragment program).
class ExternalShader : public rt::Registered<ExternalShader, BasicShader> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.shaders.ExternalShader";
  explicit ExternalShader(const std::string& fileName);
};

// Contrast, saturation and brightness.
class CSBShader : public rt::Registered<CSBShader, BasicShader> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.shaders.CSBShader";
  explicit CSBShader(double contrast = 1.0, double brightness = 1.0, double saturation = 1.0);
  // One parameter set to value, the others 1: "contrast", "saturation", anything else brightness.
  static std::shared_ptr<CSBShader> create(const std::string& type = "contrast", double value = 1.0);
  void setContrast(double value);
  void setBrightness(double value);
  void setSaturation(double value);
};

// A nine-tap Gaussian blur along a direction.
class BlurShader : public rt::Registered<BlurShader, BasicShader> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.shaders.BlurShader";
  explicit BlurShader(double radius = 2.0, double directionX = 1.0, double directionY = 1.0);
  void setRadius(double value);
  void setDirectionX(double value);
  void setDirectionY(double value);
};

// Adds a squared neighbourhood sum to the picture, with a multiplier chosen by the pixel's red.
class BloomShader : public rt::Registered<BloomShader, BasicShader> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.shaders.BloomShader";
  explicit BloomShader(double currPixelWeight = 0.25, double neighborPixelWeight = 0.004, double sampleX = 4,
                       double sampleY = 3, double lowThreshold = 0.4, double mediumThreshold = 0.6,
                       double lowMultiplier = 0.012, double mediumMultiplier = 0.009, double highMultiplier = 0.0075);
};

// The fragment programs of the built-in kinds.
namespace stock {
extern const char* const tint;
extern const char* const sharpen;
extern const char* const sepia;
extern const char* const scanline;
extern const char* const invert;
extern const char* const hue;
extern const char* const grayscale;
extern const char* const grain;
extern const char* const csb;
extern const char* const blur;
extern const char* const bloom;
// The bloom in two steps: the sums along y (per pixel, or `rows` rows a fragment into a layered picture, with a
// kernel of `kernel` weights), then those along x with the thresholds. A count of 0 keeps the loop over the
// parameter; another count is a constant.
extern const char* const bloomColumns;
std::string bloomColumnsFor(int count);
std::string bloomColumnsInRows(int rows, int kernel);
std::string bloomRowsAddFor(int count);
std::string bloomRowsAddLayered(int rows, int count);
}  // namespace stock

}  // namespace orlinth
