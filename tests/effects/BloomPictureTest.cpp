// The bloom's picture against its definition, computed here on the CPU: alone, after a sharpen, and at the end of
// the combat chain (vertical blur, lens, sharpen, bloom), on the shader fixture's picture (on Mesa).
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../support/ShaderFixture.h"
#include "orlinth/graphics/shaders/StockShaders.h"
#include "platform/tween/Actuate.h"
#include "platform/tween/Easing.h"
#include "scripts/CombatShaders.h"

namespace {

using namespace orlinth;
using effects::ShaderBoot;
using Colour = std::array<double, 4>;

// A pass's picture as its program reads it: rows from the bottom (v = 0), channels 0 to 1.
struct Picture {
  int w = 0, h = 0;
  std::vector<Colour> px;
  Picture(int width, int height) : w(width), h(height), px(size_t(width) * height, Colour{0, 0, 0, 1}) {}
  Colour& at(int x, int y) { return px[size_t(y) * w + x]; }
  // Outside the picture the edge pixels stand in (CLAMP_TO_EDGE).
  const Colour& clamped(int x, int y) const {
    return px[size_t(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)];
  }
};

// The window's picture (rows from the top) as a pass's RGB texture holds it.
Picture fromImage(const platform::BitmapData& image) {
  Picture p(image.width(), image.height());
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      const uint32_t c = image.getPixel32(x, p.h - 1 - y);
      p.at(x, y) = {((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0, 1.0};
    }
  return p;
}

// What drawing a colour into an 8-bit RGB picture keeps.
double stored(double v) { return std::round(std::clamp(v, 0.0, 1.0) * 255) / 255; }
Picture storedRGB(Picture p) {
  for (Colour& c : p.px) c = {stored(c[0]), stored(c[1]), stored(c[2]), 1.0};
  return p;
}

// GL's linear read at texture coordinate (u, v): the four nearest pixel centres, weighted by the distance.
Colour sample(const Picture& p, double u, double v) {
  const double x = u * p.w - 0.5, y = v * p.h - 0.5;
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  const double a = x - x0, b = y - y0;
  Colour out{};
  for (int k = 0; k < 4; ++k)
    out[k] = (1 - a) * (1 - b) * p.clamped(x0, y0)[k] + a * (1 - b) * p.clamped(x0 + 1, y0)[k] +
             (1 - a) * b * p.clamped(x0, y0 + 1)[k] + a * b * p.clamped(x0 + 1, y0 + 1)[k];
  return out;
}

// Runs a per-fragment computation over the picture: t is the fragment's texture coordinate.
Picture eachFragment(int w, int h, const std::function<Colour(double, double)>& f) {
  Picture out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.at(x, y) = f((x + 0.5) / w, (y + 0.5) / h);
  return out;
}

Colour plus(Colour a, const Colour& b, double k = 1) {
  for (int i = 0; i < 4; ++i) a[i] += b[i] * k;
  return a;
}

struct BloomSettings {
  double currPixelWeight = 0.25, neighborPixelWeight = 0.004, sampleX = 4, sampleY = 3, lowThreshold = 0.4,
         mediumThreshold = 0.6, lowMultiplier = 0.012, mediumMultiplier = 0.009, highMultiplier = 0.0075;
};

// The bloom as defined: the sum of (2 int(sampleX)) x (2 int(sampleY)) linear reads at t + (j, i) x the neighbour
// weight, each times the pixel weight, squared and multiplied by the multiplier o's red picks, plus o. A red within
// `band` of a threshold (a float's step at least) may fall on either side: `alternative` gets the other side's
// colour there, and o's colour elsewhere.
Picture bloom(const Picture& in, const BloomSettings& s, Picture* alternative = nullptr, double band = 0) {
  const int nx = int(s.sampleX), ny = int(s.sampleY);
  Picture other(in.w, in.h);
  auto multiplier = [&](float r) {
    return r < float(s.lowThreshold) ? s.lowMultiplier : r < float(s.mediumThreshold) ? s.mediumMultiplier
                                                                                        : s.highMultiplier;
  };
  Picture out = eachFragment(in.w, in.h, [&](double u, double v) {
    const Colour o = sample(in, u, v);
    Colour sum{};
    for (int i = -nx; i < nx; ++i)
      for (int j = -ny; j < ny; ++j)
        sum = plus(sum, sample(in, u + j * s.neighborPixelWeight, v + i * s.neighborPixelWeight), s.currPixelWeight);
    auto with = [&](double m) {
      Colour c = o;
      for (int k = 0; k < 4; ++k) c[k] += sum[k] * sum[k] * m;
      return c;
    };
    const float r = float(o[0]);
    const double m = multiplier(r);
    double m2 = m;
    for (const float near : {std::nextafter(float(r - band), 0.f), std::nextafter(float(r + band), 2.f)})
      if (multiplier(near) != m) m2 = multiplier(near);
    other.at(int(u * in.w), int(v * in.h)) = with(m2);
    return with(m);
  });
  if (alternative) *alternative = other;
  return out;
}

// c + amount x (four differences from the neighbours one step away), the step 1 / width along both axes.
Picture sharpen(const Picture& in, double amount) {
  const double s = 1.0 / in.w;
  return eachFragment(in.w, in.h, [&](double u, double v) {
    const Colour c = sample(in, u, v);
    Colour sum = c;
    for (const auto& [du, dv] : {std::pair{s, 0.0}, {-s, 0.0}, {0.0, s}, {0.0, -s}})
      sum = plus(plus(sum, c, amount), sample(in, u + du, v + dv), -amount);
    return sum;
  });
}

// The nine-tap Gaussian along (dirx, diry), radius / width apart.
Picture blur(const Picture& in, double radius, double dirx, double diry) {
  const double weights[] = {0.2270270270, 0.1945945946, 0.1216216216, 0.0540540541, 0.0162162162};
  const double step = radius / in.w;
  return eachFragment(in.w, in.h, [&](double u, double v) {
    Colour sum{};
    for (int k = -4; k <= 4; ++k) sum = plus(sum, sample(in, u + k * step * dirx, v + k * step * diry), weights[std::abs(k)]);
    sum[3] = 1;
    return sum;
  });
}

// The combat lens: inside the circle of radius 6.3, the read at the same angle and a zoomed distance.
Picture lens(const Picture& in) {
  const double a = double(in.w) / in.h, radius = 6.3, minZoom = 0.9, maxZoom = 1.0;
  return eachFragment(in.w, in.h, [&](double u, double v) {
    const double x = u * a, y = v, cx = 0.5 * a, cy = 0.5;
    const double d = std::hypot(x - cx, y - cy);
    if (std::abs(x - cx) > radius || std::abs(y - cy) > radius || d > radius) return sample(in, u, v);
    const double angle = std::atan2(y - cy, x - cx), r = d * (maxZoom * d / radius + minZoom);
    return sample(in, (cx + std::cos(angle) * r) / a, cy + std::sin(angle) * r);
  });
}

// How far the shown picture is from the expected one: the largest channel difference (in levels of 255), and the
// pixels more than one level apart. Where the expected picture has an alternative, the nearer one counts.
struct Distance {
  int worst = 0, apart = 0;
};
Distance distance(const platform::BitmapData& shown, const Picture& expected, const Picture* alternative = nullptr) {
  Distance d;
  for (int y = 0; y < expected.h; ++y)
    for (int x = 0; x < expected.w; ++x) {
      const uint32_t c = shown.getPixel32(x, expected.h - 1 - y);
      const int got[3] = {int((c >> 16) & 255), int((c >> 8) & 255), int(c & 255)};
      auto off = [&](const Picture& p) {
        int worst = 0;
        for (int k = 0; k < 3; ++k)
          worst = std::max(worst, std::abs(got[k] - int(std::lround(stored(p.clamped(x, y)[k]) * 255))));
        return worst;
      };
      const int o = alternative ? std::min(off(expected), off(*alternative)) : off(expected);
      d.worst = std::max(d.worst, o);
      d.apart += o > 1;
    }
  return d;
}

struct BloomPicture : ShaderBoot {
  // The captured picture, as the first pass's texture holds it.
  Picture input() {
    engine->clearShaders();
    return fromImage(*frame());
  }
  std::shared_ptr<BloomShader> make(const BloomSettings& s) {
    return std::make_shared<BloomShader>(s.currPixelWeight, s.neighborPixelWeight, s.sampleX, s.sampleY,
                                         s.lowThreshold, s.mediumThreshold, s.lowMultiplier, s.mediumMultiplier,
                                         s.highMultiplier);
  }
  // The float rounding of the sums, the shown picture's rounding to 8 bits and, in chains, an 8-bit picture between
  // passes rounded the other way at a half: a level or two, on a few pixels.
  void expectClose(const Distance& d, int worst, const std::string& what) {
    EXPECT_LE(d.worst, worst) << what;
    EXPECT_LE(d.apart, W * H / 200) << what << ": pixels more than one level apart";
  }
};

std::vector<std::pair<std::string, double>> settingsByName(const BloomSettings& s) {
  return {{"currPixelWeight", s.currPixelWeight}, {"neighborPixelWeight", s.neighborPixelWeight},
          {"sampleX", s.sampleX},                 {"sampleY", s.sampleY},
          {"lowThreshold", s.lowThreshold},       {"mediumThreshold", s.mediumThreshold},
          {"lowMultiplier", s.lowMultiplier},     {"mediumMultiplier", s.mediumMultiplier},
          {"highMultiplier", s.highMultiplier}};
}

// The combat scene's settings (on top of the defaults).
BloomSettings combatBloom() {
  BloomSettings s;
  s.sampleX = 5;
  s.sampleY = 4;
  s.lowThreshold = 0.8;
  s.mediumThreshold = 0.7;
  s.lowMultiplier = 0.002;
  s.mediumMultiplier = 0.007;
  s.highMultiplier = 0.008;
  return s;
}

TEST_F(BloomPicture, TheBloomAloneIsItsSumOfNeighbours) {
  struct Case {
    std::string what;
    BloomSettings settings;
  };
  std::vector<Case> cases = {{"defaults", {}}, {"combat", combatBloom()}};
  // The game's spacing in pixels at its window size (0.004 of 1088 x 672), here on a picture a quarter as wide.
  cases.push_back({"combat, the game's spacing", combatBloom()});
  cases.back().settings.neighborPixelWeight = 0.016;
  cases.push_back({"the taps the other way round", combatBloom()});
  cases.back().settings.neighborPixelWeight = -0.016;
  cases.push_back({"wide spacing: most reads beyond the edges", combatBloom()});
  cases.back().settings.neighborPixelWeight = 0.05;
  cases.push_back({"counts truncated, 6.5 x 5", {}});
  cases.back().settings.sampleX = 6.5;
  cases.back().settings.sampleY = 5;
  cases.push_back({"counts beyond the constant ones, 20 x 3", {}});
  cases.back().settings.sampleX = 20;
  cases.back().settings.neighborPixelWeight = 0.002;
  cases.push_back({"counts beyond the constant ones over a wide kernel, 20 x 20", {}});
  cases.back().settings.sampleX = 20;
  cases.back().settings.sampleY = 20;
  cases.back().settings.neighborPixelWeight = 0.01;
  cases.back().settings.currPixelWeight = 0.02;
  cases.push_back({"no samples along x: the picture as it is", {}});
  cases.back().settings.sampleX = 0.5;
  cases.push_back({"the medium band", {}});
  cases.back().settings.currPixelWeight = 0.05;

  const Picture in = input();
  for (const auto& c : cases) {
    Picture alternative(W, H);
    const Picture expected = bloom(in, c.settings, &alternative);
    engine->clearShaders();
    make(c.settings)->enable();
    expectClose(distance(*frame(), expected, &alternative), 1, c.what);
    // The one program that draws the bloom where the driver has no float pictures. Its reads go through the GPU's
    // filter, whose weights are fixed-point on Mesa's software rasteriser: a level more here and there over many
    // reads between pixels.
    engine->clearShaders();
    InlineShader single(stock::bloom);
    for (const auto& [name, value] : settingsByName(c.settings)) single.setProperty(name, value);
    single.enable();
    EXPECT_LE(distance(*frame(), expected, &alternative).worst, 2) << c.what << ", in one program";
  }
}

// The bloom reads the picture the sharpen drew; its sample counts, set or tweened, still count behind a sharpen.
TEST_F(BloomPicture, ASharpenFeedingTheBloomSumsTheSharpenedPicture) {
  const Picture in = input();
  auto expectBloomOf = [&](const Picture& sharpened, const BloomSettings& s, const std::string& what) {
    Picture alternative(W, H);
    const Picture expected = bloom(sharpened, s, &alternative);
    expectClose(distance(*frame(), expected, &alternative), 2, what);
  };
  for (const double amount : {0.3, 1.0}) {
    engine->clearShaders();
    std::make_shared<SharpenShader>(amount)->combine(make(combatBloom()))->enable();
    expectBloomOf(storedRGB(sharpen(in, amount)), combatBloom(), "sharpen " + std::to_string(amount));
  }
  const Picture sharpened = storedRGB(sharpen(in, 0.3));
  BloomSettings s = combatBloom();
  engine->clearShaders();
  auto bloomShader = make(s);
  std::make_shared<SharpenShader>(0.3)->combine(bloomShader)->enable();
  frame();
  bloomShader->tweenProperty("sampleX", 2.0, 1.0, platform::tween::Linear::easeNone);
  bloomShader->tweenProperty("sampleY", 6.5, 1.0, platform::tween::Linear::easeNone);
  platform::Lib::advance(500);
  platform::tween::Actuate::update();
  frame();
  platform::Lib::advance(600);
  platform::tween::Actuate::update();
  s.sampleX = 2;
  s.sampleY = 6.5;
  expectBloomOf(sharpened, s, "tweened to 2 x 6.5");
  bloomShader->setProperty("sampleX", 3);
  s.sampleX = 3;
  expectBloomOf(sharpened, s, "set to 3 x 6.5");
}

// The bloom at the end of the combat chain sums the picture the sharpen drew; the whole chain is its passes'
// definitions one after the other, each picture between them rounded to 8 bits. The passes before the bloom read
// between pixels (blur, lens) or multiply a level's difference (sharpen), so their picture may be a few levels from
// its definition, and a red that near a threshold may take the bloom's other multiplier.
TEST_F(BloomPicture, TheCombatChainAtRestAndBlurring) {
  const Picture in = input();
  for (const double radius : {0.0, 3.0}) {
    const std::string what = "blur radius " + std::to_string(radius);
    engine->clearShaders();
    std::make_shared<BlurShader>(radius, 0.0, 1.0)
        ->combine(std::make_shared<InlineShader>(scripts::CombatShaders::lensProgram))
        ->combine(std::make_shared<SharpenShader>(0.3))
        ->enable();
    const auto beforeImage = frame();
    const Picture beforeBloom = fromImage(*beforeImage);
    const Picture sharpened = storedRGB(sharpen(storedRGB(lens(storedRGB(blur(in, radius, 0, 1)))), 0.3));
    EXPECT_LE(distance(*beforeImage, sharpened).worst, 3) << what << ": the passes before the bloom";

    scripts::CombatShaders::apply().blur->setRadius(radius);
    const auto shown = frame();
    Picture alternative(W, H);
    const Picture ofItsInput = bloom(beforeBloom, combatBloom(), &alternative);
    expectClose(distance(*shown, ofItsInput, &alternative), 1, what + ": the bloom of the sharpened picture");
    const Picture whole = bloom(sharpened, combatBloom(), &alternative, 3.0 / 255);
    EXPECT_LE(distance(*shown, whole, &alternative).worst, 3) << what << ": the whole chain";
  }
}

}  // namespace
