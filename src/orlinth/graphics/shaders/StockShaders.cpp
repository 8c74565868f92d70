#include "orlinth/graphics/shaders/StockShaders.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <tuple>
#include <vector>

#include "orlinth/Engine.h"
#include "platform/gl/GL.h"

namespace orlinth {

// ---- base ----

void BasicShader::setProperty(const std::string& name, double value) {
  if (model) model->setUniform(name, value);
}

double BasicShader::getProperty(const std::string& name) const { return model ? model->getUniform(name) : -1.0; }

void BasicShader::tweenProperty(const std::string& name, double target, double duration,
                                std::optional<platform::tween::Easing> easing) {
  if (model) model->tweenUniform(name, target, duration, easing);
}

void BasicShader::enable() {
  if (model && Engine::engine) Engine::engine->addShader(model);
}

void BasicShader::disable() {
  if (Engine::engine) Engine::engine->clearShaders();
  if (model && model->parent()) model->parent()->removeChild(model.get());
}

void BasicShader::setTimeScale(double scale) {
  if (model) model->timeScale = scale;
}

std::shared_ptr<BasicShader> BasicShader::combine(const std::shared_ptr<BasicShader>& next) {
  if (model && Engine::engine) Engine::engine->addShader(model);
  if (model) model->setTo(next ? next->model : nullptr);
  return next;
}

// ---- kinds ----

namespace {

// The most weights the columns step takes as a kernel; a wider one is summed a row a fragment.
constexpr int kMostWeights = 64;

// The weights along one axis of the bloom's 2 x count taps, `spacing` pixels apart: tap i lies between the pixels
// floor(i x spacing) and the next one from the sum's own, which share it by their distance from it. weights[k] is
// the weight of the pixel first + k away; returns first, or nothing for more than 4096 taps or more than
// kMostWeights weights.
std::optional<int> bloomKernel(int count, double spacing, std::vector<float>& weights) {
  if (count > 4096 || !((count + 1) * std::abs(spacing) < kMostWeights)) return std::nullopt;
  int first = 0, last = 0;
  for (int i = -count; i < count; ++i) {
    const int k = static_cast<int>(std::floor(i * spacing));
    first = std::min(first, k);
    last = std::max(last, k + 1);
  }
  if (last - first + 1 > kMostWeights) return std::nullopt;
  std::vector<double> sums(static_cast<size_t>(last - first + 1), 0.0);
  for (int i = -count; i < count; ++i) {
    const double at = i * spacing;
    const int k = static_cast<int>(std::floor(at));
    sums[static_cast<size_t>(k - first)] += 1 - (at - k);
    sums[static_cast<size_t>(k - first + 1)] += at - k;
  }
  weights.assign(sums.begin(), sums.end());
  return first;
}

// The kernel of the parameters last asked for: made again only when the taps or their spacing change, so that a
// frame neither makes it twice nor makes it at all while the bloom stays as it is.
struct BloomKernelCache {
  int taps = -1;
  double spacing = 0;
  std::optional<int> first;
  std::vector<float> weights;
  const std::optional<int>& of(int t, double sp) {
    if (t != taps || sp != spacing) {
      taps = t;
      spacing = sp;
      first = bloomKernel(t, sp, weights);
    }
    return first;
  }
};

// The bloom's taps along y: int(sampleX) (beyond what any kernel takes, a count that says so).
int tapsAlongY(const PostProcess& pass) {
  const double v = pass.getUniform("sampleX");
  return v >= 1 ? static_cast<int>(std::min(v, 1e6)) : 0;
}

// The rows a fragment of the bloom's columns step makes: a power of two up to 8, as many pictures as the driver's
// fragment programs can write at once (1 without GL).
int bloomRowsPerFragment() {
  static int known = 0;
  if (!known && platform::GL::isAvailable()) {
    known = 1;
    while (known < 8 && known * 2 <= platform::GL::maxDrawBuffers()) known *= 2;
  }
  return known ? known : 1;
}

// Lets the pass hand its input on unchanged while `neutral` holds for its parameters.
void neutralWhen(const PostProcessPtr& pass, std::function<bool(const PostProcess&)> neutral) {
  if (pass) pass->leavesInputAsItIs = std::move(neutral);
}

// A pass whose program reads its picture only at vTexCoord or whole pixels from it.
PostProcessPtr texelPass(const char* program) {
  PostProcessPtr pass = PostProcess::create(program, true);
  if (pass) pass->readsAtTexelCentres = true;
  return pass;
}

}  // namespace

TintShader::TintShader(int color, double amount) {
  model = texelPass(stock::tint);
  neutralWhen(model, [](const PostProcess& p) { return p.getUniform("amount") == 0; });
  setColor(color);
  setAmount(amount);
}
void TintShader::setAmount(double amount) { setProperty("amount", amount); }
void TintShader::setColor(int color) {
  setProperty("red", ((color >> 16) & 255) / 255.0);
  setProperty("green", ((color >> 8) & 255) / 255.0);
  setProperty("blue", (color & 255) / 255.0);
}

SharpenShader::SharpenShader(double amount) {
  model = texelPass(stock::sharpen);
  neutralWhen(model, [](const PostProcess& p) { return p.getUniform("amount") == 0; });
  setAmount(amount);
}
void SharpenShader::setAmount(double amount) { setProperty("amount", amount); }

SepiaShader::SepiaShader() { model = texelPass(stock::sepia); }

ScanlineShader::ScanlineShader(double scale) {
  model = texelPass(stock::scanline);
  setScale(scale);
}
void ScanlineShader::setScale(double scale) { setProperty("scale", scale); }

InvertShader::InvertShader() { model = texelPass(stock::invert); }

InlineShader::InlineShader(const std::string& fragment) { model = PostProcess::create(fragment, true); }

HueShader::HueShader(double hue, bool inDegrees) {
  model = texelPass(stock::hue);
  neutralWhen(model, [](const PostProcess& p) { return p.getUniform("hue") == 0; });
  setHue(inDegrees ? hue * std::numbers::pi / 180 : hue, false);
}
void HueShader::setHue(double hue, bool inDegrees) {
  setProperty("hue", inDegrees ? hue * std::numbers::pi / 180 : hue);
}

GrayscaleShader::GrayscaleShader() { model = texelPass(stock::grayscale); }

GrainShader::GrainShader(double grainAmount, bool colored, double colorAmount, double grainSize, double luminance) {
  model = texelPass(stock::grain);
  neutralWhen(model, [](const PostProcess& p) {
    return p.getUniform("grainamount") == 0 || p.getUniform("lumamount") == 0;
  });
  setGrainAmount(grainAmount);
  setColorAmount(colorAmount);
  setGrainSize(grainSize);
  setLuminance(luminance);
  if (colored) enableColor();
  else disableColor();
}
void GrainShader::enableColor() { setProperty("colored", 1.0); }
void GrainShader::disableColor() { setProperty("colored", 0.0); }
void GrainShader::setGrainAmount(double value) { setProperty("grainamount", value); }
void GrainShader::setColorAmount(double value) { setProperty("coloramount", value); }
void GrainShader::setGrainSize(double value) { setProperty("grainsize", value); }
void GrainShader::setLuminance(double value) { setProperty("lumamount", value); }

ExternalShader::ExternalShader(const std::string& fileName) { model = PostProcess::create("assets/data/" + fileName); }

CSBShader::CSBShader(double contrast, double brightness, double saturation) {
  model = texelPass(stock::csb);
  neutralWhen(model, [](const PostProcess& p) {
    return p.getUniform("contrast") == 1 && p.getUniform("brightness") == 1 && p.getUniform("saturation") == 1;
  });
  setContrast(contrast);
  setBrightness(brightness);
  setSaturation(saturation);
}
std::shared_ptr<CSBShader> CSBShader::create(const std::string& type, double value) {
  if (type == "contrast") return std::make_shared<CSBShader>(value, 1.0, 1.0);
  if (type == "saturation") return std::make_shared<CSBShader>(1.0, 1.0, value);
  return std::make_shared<CSBShader>(1.0, value, 1.0);
}
void CSBShader::setContrast(double value) { setProperty("contrast", value); }
void CSBShader::setBrightness(double value) { setProperty("brightness", value); }
void CSBShader::setSaturation(double value) { setProperty("saturation", value); }

BlurShader::BlurShader(double radius, double directionX, double directionY) {
  model = PostProcess::create(stock::blur, true);
  neutralWhen(model, [](const PostProcess& p) {
    return p.getUniform("radius") == 0 || (p.getUniform("dirx") == 0 && p.getUniform("diry") == 0);
  });
  setRadius(radius);
  setDirectionX(directionX);
  setDirectionY(directionY);
}
void BlurShader::setRadius(double value) { setProperty("radius", value); }
void BlurShader::setDirectionX(double value) { setProperty("dirx", value); }
void BlurShader::setDirectionY(double value) { setProperty("diry", value); }

BloomShader::BloomShader(double currPixelWeight, double neighborPixelWeight, double sampleX, double sampleY,
                         double lowThreshold, double mediumThreshold, double lowMultiplier, double mediumMultiplier,
                         double highMultiplier) {
  model = PostProcess::create(stock::bloom, true);
  // An empty sum (fewer than one sample either way) adds nothing.
  neutralWhen(model, [](const PostProcess& p) {
    return p.getUniform("sampleX") < 1 || p.getUniform("sampleY") < 1;
  });
  setProperty("currPixelWeight", currPixelWeight);
  setProperty("neighborPixelWeight", neighborPixelWeight);
  setProperty("sampleX", sampleX);
  setProperty("sampleY", sampleY);
  setProperty("lowThreshold", lowThreshold);
  setProperty("mediumThreshold", mediumThreshold);
  setProperty("lowMultiplier", lowMultiplier);
  setProperty("mediumMultiplier", mediumMultiplier);
  setProperty("highMultiplier", highMultiplier);
  if (!model) return;
  // Where the driver has float pictures: the sum over the rectangle of taps in two sweeps, along y into a float
  // picture (several rows a fragment where the driver can write several pictures at once), then along x. The
  // sweeps' programs have their counts as constants, and the rows' kernel its size: they are built again before a
  // draw when the whole part of sampleX or sampleY has changed (by setProperty or a tween), or the kernel's size.
  model->beforeDraw = [built = std::tuple(-1, -1, -1, -1),
                       cache = std::make_shared<BloomKernelCache>()](PostProcess& pass) mutable {
    // Truncated towards zero as the one-program bloom does; a count above 16 keeps the loops of the parameters.
    auto count = [&](const char* name) {
      const double v = pass.getUniform(name);
      return v >= 1 && v < 17 ? static_cast<int>(v) : v >= 17 ? 17 : 0;
    };
    const int nx = count("sampleX"), ny = count("sampleY");
    int width = 0, height = 0;
    PostProcess::targetSize(width, height);
    const bool narrow = nx >= 1 && cache->of(tapsAlongY(pass), pass.getUniform("neighborPixelWeight") * height);
    const int rows = narrow ? bloomRowsPerFragment() : 1;
    const int kernel = rows > 1 ? static_cast<int>(cache->weights.size()) : 0;
    const auto key = std::tuple(nx, ny, rows, kernel);
    if (key == built) return;
    built = key;
    const int rowCount = ny <= 16 ? ny : 0;
    if (rows > 1) {
      // The step's program is its own: its uniforms are found once.
      auto upload = [kernel, cache, padded = std::vector<float>(static_cast<size_t>(kernel)), firstRow = -2,
                     weightsAt = -2](const PostProcess& p, const Shader& program, int, int h) mutable {
        const int first = cache->of(tapsAlongY(p), p.getUniform("neighborPixelWeight") * h).value_or(0);
        assert(cache->weights.size() <= padded.size() && "the kernel's size was built for the parameters");
        std::fill(std::copy(cache->weights.begin(), cache->weights.end(), padded.begin()), padded.end(), 0.f);
        if (firstRow == -2) firstRow = program.uniform("fdFirstRow"), weightsAt = program.uniform("fdKernel");
        platform::GL::uniform1f(firstRow, static_cast<float>(first));
        platform::GL::uniform1fv(weightsAt, padded.data(), kernel);
      };
      if (pass.runInSteps({{stock::bloomColumnsInRows(rows, kernel), rows, upload}},
                          stock::bloomRowsAddLayered(rows, rowCount), false))
        return;
    }
    pass.runInSteps({{stock::bloomColumnsFor(nx <= 16 ? nx : 0), 1, nullptr}}, stock::bloomRowsAddFor(rowCount));
  };
  model->beforeDraw(*model);
}

// ---- by name ----

namespace {

using rt::Args;
using rt::detail::argAt;

double num(Args a, size_t i, double absent) { return argAt(a, i).isNull() ? absent : argAt(a, i).toFloat(); }
bool flag(Args a, size_t i, bool absent) { return argAt(a, i).isNull() ? absent : argAt(a, i).toBool(); }
std::string text(Args a, size_t i, const std::string& absent) {
  return argAt(a, i).isNull() ? absent : argAt(a, i).toString();
}

template <class T>
rt::ClassBuilder<T> kind(const char* name) {
  return rt::ClassBuilder<T>(name, BasicShader::CLASS_NAME);
}

}  // namespace

RT_REGISTER {
  rt::ClassBuilder<BasicShader>(BasicShader::CLASS_NAME)
      .constructor<>()
      .method("setProperty", &BasicShader::setProperty)
      .method("getProperty", &BasicShader::getProperty)
      .rawMethod("tweenProperty",
                 [](BasicShader& s, Args a) {
                   s.tweenProperty(text(a, 0, ""), num(a, 1, 0), num(a, 2, 1.0));
                   return rt::Value();
                 })
      .method("enable", &BasicShader::enable)
      .method("disable", &BasicShader::disable)
      .method("setTimeScale", &BasicShader::setTimeScale)
      .rawMethod("combine", [](BasicShader& s, Args a) {
        auto next = std::dynamic_pointer_cast<BasicShader>(argAt(a, 0).asObject());
        return rt::Value(std::static_pointer_cast<rt::Object>(s.combine(next)));
      });
  kind<TintShader>(TintShader::CLASS_NAME)
      .factory([](Args a) { return std::make_shared<TintShader>(argAt(a, 0).toInt(), num(a, 1, 1.0)); })
      .method("setAmount", &TintShader::setAmount)
      .method("setColor", &TintShader::setColor);
  kind<SharpenShader>(SharpenShader::CLASS_NAME)
      .factory([](Args a) { return std::make_shared<SharpenShader>(num(a, 0, 2.0)); })
      .method("setAmount", &SharpenShader::setAmount);
  kind<SepiaShader>(SepiaShader::CLASS_NAME).constructor<>();
  kind<ScanlineShader>(ScanlineShader::CLASS_NAME)
      .factory([](Args a) { return std::make_shared<ScanlineShader>(num(a, 0, 1.0)); })
      .method("setScale", &ScanlineShader::setScale);
  kind<InvertShader>(InvertShader::CLASS_NAME).constructor<>();
  kind<InlineShader>(InlineShader::CLASS_NAME).constructor<std::string>();
  kind<HueShader>(HueShader::CLASS_NAME)
      .factory([](Args a) { return std::make_shared<HueShader>(num(a, 0, 0), flag(a, 1, true)); })
      .rawMethod("setHue", [](HueShader& s, Args a) {
        s.setHue(num(a, 0, 0), flag(a, 1, true));
        return rt::Value();
      });
  kind<GrayscaleShader>(GrayscaleShader::CLASS_NAME).constructor<>();
  kind<GrainShader>(GrainShader::CLASS_NAME)
      .factory([](Args a) {
        return std::make_shared<GrainShader>(num(a, 0, 0.05), flag(a, 1, false), num(a, 2, 0.6), num(a, 3, 1.6),
                                             num(a, 4, 1.0));
      })
      .method("enableColor", &GrainShader::enableColor)
      .method("disableColor", &GrainShader::disableColor)
      .method("setGrainAmount", &GrainShader::setGrainAmount)
      .method("setColorAmount", &GrainShader::setColorAmount)
      .method("setGrainSize", &GrainShader::setGrainSize)
      .method("setLuminance", &GrainShader::setLuminance);
  kind<ExternalShader>(ExternalShader::CLASS_NAME).constructor<std::string>();
  kind<CSBShader>(CSBShader::CLASS_NAME)
      .factory([](Args a) {
        return std::make_shared<CSBShader>(num(a, 0, 1.0), num(a, 1, 1.0), num(a, 2, 1.0));
      })
      .method("setContrast", &CSBShader::setContrast)
      .method("setBrightness", &CSBShader::setBrightness)
      .method("setSaturation", &CSBShader::setSaturation);
  kind<BlurShader>(BlurShader::CLASS_NAME)
      .factory([](Args a) {
        return std::make_shared<BlurShader>(num(a, 0, 2.0), num(a, 1, 1.0), num(a, 2, 1.0));
      })
      .method("setRadius", &BlurShader::setRadius)
      .method("setDirectionX", &BlurShader::setDirectionX)
      .method("setDirectionY", &BlurShader::setDirectionY);
  kind<BloomShader>(BloomShader::CLASS_NAME).factory([](Args a) {
    return std::make_shared<BloomShader>(num(a, 0, 0.25), num(a, 1, 0.004), num(a, 2, 4), num(a, 3, 3), num(a, 4, 0.4),
                                         num(a, 5, 0.6), num(a, 6, 0.012), num(a, 7, 0.009), num(a, 8, 0.0075));
  });
}

}  // namespace orlinth
