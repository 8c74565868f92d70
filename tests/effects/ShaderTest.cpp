// Shader passes: source files, uniforms, chains, the clock, rebuilding, failures and GL object lifetime; the
// stock shaders' parameters and pictures (on Mesa).
#include <cmath>
#include <numbers>
#include <tuple>

#include "../support/ShaderFixture.h"
#include "orlinth/graphics/shaders/StockShaders.h"
#include "platform/display/Stage.h"
#include "runtime/Trace.h"
#include "scripts/CombatShaders.h"

namespace {

using namespace orlinth;
using effects::ShaderBoot;

const char* kRedFragment = "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }";
// A vertex program with a uniform of its own, so that a pass shows which vertex program it got.
const char* kOwnVertex =
    "attribute vec4 aVertex; attribute vec2 aTexCoord; varying vec2 vTexCoord; uniform float uShift;"
    "void main() { vTexCoord = aTexCoord; gl_Position = vec4(aVertex.x + uShift, aVertex.y, 0.0, 1.0); }";

std::string cdata(const std::string& s) { return "<![CDATA[" + s + "]]>"; }

uint32_t at(const platform::BitmapData& b, int x, int y) { return b.getPixel32(x, y) & 0xFFFFFF; }

// Largest channel difference between two pictures of one size.
int worstDifference(const platform::BitmapData& a, const platform::BitmapData& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      for (int s = 0; s < 24; s += 8)
        worst = std::max(worst, std::abs(int((a.getPixel32(x, y) >> s) & 0xFF) - int((b.getPixel32(x, y) >> s) & 0xFF)));
  return worst;
}

TEST_F(ShaderBoot, SourceFilesByNameCaseAndContent) {
  library->texts = {
      {"only-fragment.glslx", "<shader><fragment>" + cdata(kRedFragment) + "</fragment></shader>"},
      {"both.glslx", "<s><vertex>" + std::string(kOwnVertex) + "</vertex><fragment>\n  " + cdata(kRedFragment) +
                         "\n</fragment></s>"},
      {"ONLY-FRAGMENT.GLSLX", "<shader><fragment>" + cdata(kRedFragment) + "</fragment></shader>"},
      {".glslx", kRedFragment},
      {"plain.frag", kRedFragment},
  };
  struct Case {
    std::string name;
    bool builds;        // the asset's program compiles and links
    bool ownVertex;     // the pass uses the file's vertex program
  };
  const std::vector<Case> cases = {
      {"only-fragment.glslx", true, false},
      {"both.glslx", true, true},
      {"ONLY-FRAGMENT.GLSLX", false, false},  // not read as XML: the whole text is the fragment program
      {".glslx", true, false},                // too short to be a source file
      {"plain.frag", true, false},
  };
  for (const auto& c : cases) {
    rt::TraceCapture traces;
    auto pass = PostProcess::create(c.name);
    ASSERT_TRUE(pass) << c.name;
    EXPECT_EQ(traces.contains("draws its input unchanged"), !c.builds) << c.name;
    EXPECT_EQ(pass->fullScreenShader->uniform("uShift") != -1, c.ownVertex) << c.name;
    EXPECT_GE(pass->vertexSlot, 0) << c.name;
  }
}

TEST_F(ShaderBoot, ABadSourceFileIsTracedByNameAndGivesNoPass) {
  library->texts = {
      {"broken.glslx", "<shader><fragment>" + cdata(kRedFragment) + "</shader>"},
      {"nofragment.glslx", "<shader><vertex>" + std::string(kOwnVertex) + "</vertex></shader>"},
      {"element.glslx", "<shader><fragment><b/>" + std::string(kRedFragment) + "</fragment></shader>"},
      {"twoblocks.glslx", "<shader><fragment>" + cdata(kRedFragment) + cdata(kRedFragment) + "</fragment></shader>"},
      {"textandblock.glslx", "<shader><fragment>x" + cdata(kRedFragment) + "</fragment></shader>"},
  };
  for (const char* name : {"broken.glslx", "nofragment.glslx", "element.glslx", "twoblocks.glslx",
                           "textandblock.glslx", "missing.glslx", "missing.frag"}) {
    rt::TraceCapture traces;
    const int live = platform::GL::liveObjects();
    EXPECT_FALSE(PostProcess::create(name)) << name;
    EXPECT_TRUE(traces.contains(name)) << name;
    EXPECT_EQ(platform::GL::liveObjects(), live) << name << ": a refused file leaves no GL object";
  }
  // The stock shader over such a file does nothing, and the game goes on.
  library->texts["assets/data/broken.glslx"] = library->texts["broken.glslx"];
  ExternalShader external("broken.glslx");
  EXPECT_FALSE(external.model);
  external.enable();
  external.setProperty("amount", 1);
  EXPECT_EQ(external.getProperty("amount"), -1.0);
  EXPECT_TRUE(engine->shaders.empty());
}

TEST_F(ShaderBoot, ABadProgramIsTracedAndThePassShowsItsInput) {
  auto plain = frame();
  rt::TraceCapture traces;
  InlineShader bad("void main() { this is not a program }");
  ASSERT_TRUE(bad.model);
  EXPECT_GE(traces.records().size(), 2u) << "the compiler's log and the fallback";
  EXPECT_TRUE(traces.contains("draws its input unchanged"));
  bad.enable();
  auto shown = frame();
  EXPECT_LE(worstDifference(*plain, *shown), 2);
}

TEST_F(ShaderBoot, CustomUniformsAndTheirTweens) {
  auto pass = PostProcess::create("uniform float used; uniform float unused; uniform sampler2D uImage0;"
                                  "varying vec2 vTexCoord;"
                                  "void main() { gl_FragColor = texture2D(uImage0, vTexCoord) * used; }",
                                  true);
  ASSERT_TRUE(pass);
  EXPECT_EQ(pass->getUniform("used"), -1.0);
  pass->setUniform("unused", 0.5);  // dropped by the compiler
  pass->setUniform("absent", 0.5);
  EXPECT_EQ(pass->getUniform("unused"), -1.0);
  EXPECT_EQ(pass->getUniform("absent"), -1.0);

  const size_t tweens = platform::tween::Actuate::tweenCount();
  pass->tweenUniform("used", 1.0);
  EXPECT_EQ(platform::tween::Actuate::tweenCount(), tweens) << "a name never stored starts no tween";

  pass->setUniform("used", 0.5);
  EXPECT_EQ(pass->getUniform("used"), 0.5);
  pass->tweenUniform("used", 1.0, 1.0, platform::tween::Linear::easeNone);
  platform::Lib::advance(500);
  platform::tween::Actuate::update();
  EXPECT_NEAR(pass->getUniform("used"), 0.75, 0.02);
  platform::Lib::advance(600);
  platform::tween::Actuate::update();
  EXPECT_EQ(pass->getUniform("used"), 1.0);
}

TEST_F(ShaderBoot, TheClockFollowsTheTimeScale) {
  SharpenShader s;
  Engine::elapsedTime = 16;
  s.model->renderStep();
  EXPECT_EQ(s.model->time, 16);
  s.setTimeScale(2);
  s.model->renderStep();
  EXPECT_EQ(s.model->time, 48);
  s.setTimeScale(0);
  s.model->renderStep();
  EXPECT_EQ(s.model->time, 48);
}

TEST_F(ShaderBoot, ChainRules) {
  {
    // A second pass to the window replaces the first.
    rt::TraceCapture traces;
    SharpenShader a;
    BloomShader b;
    a.enable();
    b.enable();
    EXPECT_TRUE(traces.contains("Enabling a shader over an existing shader. Clearing existing shader first."));
    ASSERT_EQ(engine->shaders.size(), 1u);
    EXPECT_EQ(engine->shaders[0], b.model);
    // Enabling the same shader twice leaves it in the list once.
    b.enable();
    EXPECT_EQ(engine->shaders.size(), 1u);
  }
  {
    // combine builds a -> b -> c in list order, c drawing to the window.
    auto a = std::make_shared<BlurShader>();
    auto b = std::make_shared<SharpenShader>();
    auto c = std::make_shared<BloomShader>();
    engine->clearShaders();
    a->combine(b)->combine(c)->enable();
    ASSERT_EQ(engine->shaders.size(), 3u);
    EXPECT_EQ(engine->shaders[0], a->model);
    EXPECT_EQ(a->model->renderTo, b->model->framebuffer);
    EXPECT_EQ(b->model->renderTo, c->model->framebuffer);
    EXPECT_EQ(c->model->renderTo, 0u);
    EXPECT_EQ(engine->shaderLayer->numChildren(), 3);
    // Disabling one switches the whole chain off.
    b->disable();
    EXPECT_TRUE(engine->shaders.empty());
    EXPECT_EQ(engine->shaderLayer->numChildren(), 0);
  }
  {
    // Adding the last pass first breaks the chain: the earlier one counts as a window pass when added.
    SharpenShader last;
    BlurShader first;
    last.enable();
    first.combine(std::make_shared<SharpenShader>());
    EXPECT_EQ(engine->shaders.size(), 1u);
    EXPECT_EQ(engine->shaders[0], first.model);
  }
}

TEST_F(ShaderBoot, RebuildAfterAFullScreenSwitchGivesTexturesOfTheNewSize) {
  // The sharpen feeds a bloom, whose sums along y are a float picture the width of the pass's.
  auto sharpen = std::make_shared<SharpenShader>();
  auto bloom = std::make_shared<BloomShader>();
  sharpen->combine(bloom)->enable();
  ASSERT_EQ(bloom->model->steps.size(), 1u);
  auto expectSizes = [&](int width, int height, const char* when) {
    int w = 0, h = 0;
    for (const auto& pass : {sharpen->model, bloom->model}) {
      platform::GL::textureSize(pass->texture, w, h);
      EXPECT_EQ(std::make_pair(w, h), std::make_pair(width, height)) << when;
    }
    // Where the driver writes several pictures at once (Mesa: 8), the sums along y are made several rows a
    // fragment, into the layers of a picture as many times lower.
    const auto& step = bloom->model->steps.front();
    ASSERT_GT(step.rowsPerFragment, 1);
    int layers = 0;
    platform::GL::textureArraySize(step.texture, w, h, layers);
    EXPECT_EQ(std::make_tuple(w, h, layers),
              std::make_tuple(width, (height + step.rowsPerFragment - 1) / step.rowsPerFragment, step.rowsPerFragment))
        << when;
  };
  expectSizes(W, H, "windowed");
  const auto framebuffer = sharpen->model->framebuffer;
  platform::Lib::stage()->displayState = "fullScreenInteractive";
  engine->resetShaders();
  expectSizes(W, H, "full screen (the window letterboxes the stage, passes included)");
  EXPECT_EQ(sharpen->model->framebuffer, framebuffer) << "the framebuffer, and with it the chain links, stay";
  platform::Lib::stage()->displayState = "normal";
  engine->resetShaders();
  expectSizes(W, H, "windowed again");
}

TEST_F(ShaderBoot, StockParametersAsStored) {
  TintShader tint(0xFF8000);
  EXPECT_EQ(tint.getProperty("red"), 1.0);
  EXPECT_NEAR(tint.getProperty("green"), 128 / 255.0, 1e-6);
  EXPECT_EQ(tint.getProperty("blue"), 0.0);
  EXPECT_EQ(tint.getProperty("amount"), 1.0);
  EXPECT_NEAR(HueShader(180).getProperty("hue"), std::numbers::pi, 1e-6);
  EXPECT_EQ(HueShader(180, false).getProperty("hue"), 180);
  HueShader hue;
  hue.setHue(90);
  EXPECT_NEAR(hue.getProperty("hue"), std::numbers::pi / 2, 1e-6);
  GrainShader grain(0.05, true);
  EXPECT_EQ(grain.getProperty("colored"), 1.0);
  grain.disableColor();
  EXPECT_EQ(grain.getProperty("colored"), 0.0);
  BloomShader bloom;
  EXPECT_EQ(bloom.getProperty("sampleX"), 4);
  EXPECT_NEAR(bloom.getProperty("highMultiplier"), 0.0075, 1e-7);
  EXPECT_EQ(bloom.getProperty("nothing"), -1.0);
  auto csb = CSBShader::create("saturation", 0);
  EXPECT_EQ(csb->getProperty("saturation"), 0);
  EXPECT_EQ(csb->getProperty("contrast"), 1);
  EXPECT_EQ(CSBShader::create("Saturation", 0)->getProperty("brightness"), 0);
  // By name, as the game's scripts make them.
  const std::vector<rt::Value> args = {rt::Value(3.0)};
  auto byName = rt::Registry::instance().create("com.orlinth.graphics.shaders.SharpenShader", args);
  ASSERT_TRUE(byName);
  const std::vector<rt::Value> nameArg = {rt::Value("amount")};
  EXPECT_EQ(byName->callMethod(rt::Name("getProperty"), nameArg).toFloat(), 3.0);
}

// Settings under which an effect leaves the picture as it is.
TEST_F(ShaderBoot, NeutralSettingsLeaveThePictureAsItIs) {
  auto plain = frame();
  struct Case {
    std::string what;
    std::function<std::shared_ptr<BasicShader>()> make;
  };
  const std::vector<Case> cases = {
      {"tint amount 0", [] { return std::make_shared<TintShader>(0xFF8000, 0.0); }},
      {"hue 0", [] { return std::make_shared<HueShader>(0); }},
      {"grain without luminance", [] { return std::make_shared<GrainShader>(0.05, false, 0.6, 1.6, 0.0); }},
      {"bloom without samples", [] { return std::make_shared<BloomShader>(0.25, 0.004, 0); }},
      {"contrast, saturation, brightness 1", [] { return std::make_shared<CSBShader>(); }},
      {"sharpen 0", [] { return std::make_shared<SharpenShader>(0.0); }},
  };
  for (const auto& c : cases) {
    engine->clearShaders();
    auto shader = c.make();
    shader->enable();
    EXPECT_LE(worstDifference(*plain, *frame()), 3) << c.what;
  }
  // And two that must not: grain with and without colour at colour amount 0 look the same.
  engine->clearShaders();
  GrainShader a(0.3, false, 0.0), b(0.3, true, 0.0);
  a.setTimeScale(0);
  b.setTimeScale(0);
  a.enable();
  auto withoutColour = frame();
  b.enable();
  EXPECT_LE(worstDifference(*withoutColour, *frame()), 1);
  EXPECT_GT(worstDifference(*plain, *withoutColour), 10) << "the grain shows";
}

// A pass whose settings leave the picture as it is draws nothing: the pass it feeds reads its input instead.
TEST_F(ShaderBoot, APassLeftAsItIsHandsItsInputOn) {
  InvertShader().enable();
  const auto inverted = frame();
  struct Case {
    std::string what;
    std::function<std::shared_ptr<BasicShader>()> make;
  };
  const std::vector<Case> cases = {
      {"blur radius 0", [] { return std::make_shared<BlurShader>(0.0, 0.0, 1.0); }},
      {"blur without direction", [] { return std::make_shared<BlurShader>(3.0, 0.0, 0.0); }},
      {"sharpen 0", [] { return std::make_shared<SharpenShader>(0.0); }},
      {"tint amount 0", [] { return std::make_shared<TintShader>(0xFF8000, 0.0); }},
      {"hue 0", [] { return std::make_shared<HueShader>(0); }},
      {"grain amount 0", [] { return std::make_shared<GrainShader>(0.0); }},
      {"contrast, saturation, brightness 1", [] { return std::make_shared<CSBShader>(); }},
      {"bloom without samples", [] { return std::make_shared<BloomShader>(0.25, 0.004, 5, 0.5); }},
  };
  for (const auto& c : cases) {
    engine->clearShaders();
    c.make()->combine(std::make_shared<InvertShader>())->enable();
    EXPECT_EQ(worstDifference(*inverted, *frame()), 0) << c.what;
  }
  // Two in a row hand the captured picture on twice; a pass with settings that show draws again.
  engine->clearShaders();
  auto blur = std::make_shared<BlurShader>(0.0);
  blur->combine(std::make_shared<SharpenShader>(0.0))->combine(std::make_shared<InvertShader>())->enable();
  EXPECT_EQ(worstDifference(*inverted, *frame()), 0);
  blur->setRadius(3);
  EXPECT_GT(worstDifference(*inverted, *frame()), 20);
  blur->setRadius(0);
  EXPECT_EQ(worstDifference(*inverted, *frame()), 0);
  // Drawing to the window, a pass left as it is still draws its input.
  engine->clearShaders();
  const auto plain = frame();
  BlurShader(0.0).enable();
  EXPECT_LE(worstDifference(*plain, *frame()), 1);
}

TEST_F(ShaderBoot, SaturationZeroIsGreyAndTheMistypedWordIsBlack) {
  CSBShader::create("saturation", 0)->enable();
  auto grey = frame();
  for (auto [x, y] : {std::pair{10, 10}, {100, 20}, {200, 100}}) {
    uint32_t p = at(*grey, x, y);
    EXPECT_NEAR(int(p >> 16), int((p >> 8) & 0xFF), 1);
    EXPECT_NEAR(int(p >> 16), int(p & 0xFF), 1);
  }
  engine->clearShaders();
  CSBShader::create("Saturation", 0)->enable();
  auto black = frame();
  EXPECT_EQ(at(*black, 10, 10), 0u);
  EXPECT_EQ(at(*black, 200, 100), 0u);
}

TEST_F(ShaderBoot, EachStockShaderOnTheFixturePicture) {
  library->texts["assets/data/external.glslx"] =
      "<shader><fragment>" +
      cdata("uniform sampler2D uImage0; varying vec2 vTexCoord;"
            "void main() { gl_FragColor = vec4(texture2D(uImage0, vTexCoord).gbr, 1.0); }") +
      "</fragment></shader>";
  struct Case {
    std::string name;
    std::function<std::shared_ptr<BasicShader>()> make;
  };
  const std::vector<Case> cases = {
      {"tint", [] { return std::make_shared<TintShader>(0xFF8000, 0.5); }},
      {"sharpen", [] { return std::make_shared<SharpenShader>(); }},
      {"sepia", [] { return std::make_shared<SepiaShader>(); }},
      {"scanline", [] { return std::make_shared<ScanlineShader>(2.0); }},
      {"invert", [] { return std::make_shared<InvertShader>(); }},
      {"inline-lens", [] { return std::make_shared<InlineShader>(scripts::CombatShaders::lensProgram); }},
      {"hue", [] { return std::make_shared<HueShader>(120); }},
      {"grayscale", [] { return std::make_shared<GrayscaleShader>(); }},
      {"grain", [] { return std::make_shared<GrainShader>(0.2); }},
      {"external", [] { return std::make_shared<ExternalShader>("external.glslx"); }},
      {"csb", [] { return std::make_shared<CSBShader>(1.5, 1.2, 0.5); }},
      {"blur", [] { return std::make_shared<BlurShader>(3.0); }},
      {"bloom", [] { return std::make_shared<BloomShader>(); }},
  };
  for (const auto& c : cases) {
    engine->clearShaders();
    auto shader = c.make();
    ASSERT_TRUE(shader->model) << c.name;
    shader->setTimeScale(0);  // the grain's picture stays put
    shader->enable();
    auto image = frame();
    EXPECT_EQ(picture::compareWithStored(*image, "shader-" + c.name, 4, 20), "") << c.name;
  }
}

// The combat chain at rest (its blur draws nothing) and while its blur pulses.
TEST_F(ShaderBoot, TheCombatChainAtRestAndBlurring) {
  for (const double radius : {0.0, 3.0}) {
    scripts::CombatShaders::apply().blur->setRadius(radius);
    EXPECT_EQ(picture::compareWithStored(*frame(), radius == 0 ? "shader-combat-chain" : "shader-combat-chain-blurring",
                                         4, 20), "");
  }
}

TEST_F(ShaderBoot, SharpenThenBloom) {
  auto sharpen = std::make_shared<SharpenShader>(1.0);
  auto bloom = std::make_shared<BloomShader>(0.25, 0.004, 5, 4, 0.8, 0.7);
  sharpen->combine(bloom)->enable();
  ASSERT_EQ(engine->shaders.size(), 2u);
  EXPECT_EQ(picture::compareWithStored(*frame(), "shader-sharpen-bloom", 4, 20), "");
}

// The bloom's sweeps are built for their sample counts: changed by setProperty or by a tween, or beyond the counts
// the sweeps take as constants, the picture is the one of a bloom made with the new counts.
TEST_F(ShaderBoot, TheBloomFollowsItsSampleCounts) {
  auto madeWith = [&](double x, double y) {
    engine->clearShaders();
    BloomShader(0.25, 0.004, x, y).enable();
    return frame();
  };
  const auto twoThree = madeWith(2, 3), sixFive = madeWith(6.5, 5), sixteen = madeWith(16, 3),
             twenty = madeWith(20, 3);
  ASSERT_GT(worstDifference(*twoThree, *sixFive), 8) << "the counts show";
  ASSERT_GT(worstDifference(*sixteen, *twenty), 8) << "the counts show";
  engine->clearShaders();
  auto bloom = std::make_shared<BloomShader>(0.25, 0.004, 2, 3);
  bloom->enable();
  EXPECT_EQ(worstDifference(*frame(), *twoThree), 0);
  bloom->setProperty("sampleX", 6.5);
  bloom->setProperty("sampleY", 5);
  EXPECT_EQ(worstDifference(*frame(), *sixFive), 0) << "set";
  bloom->tweenProperty("sampleX", 2.0, 1.0, platform::tween::Linear::easeNone);
  bloom->tweenProperty("sampleY", 3.0, 1.0, platform::tween::Linear::easeNone);
  platform::Lib::advance(500);
  platform::tween::Actuate::update();
  frame();
  platform::Lib::advance(600);
  platform::tween::Actuate::update();
  EXPECT_EQ(worstDifference(*frame(), *twoThree), 0) << "tweened";
  bloom->setProperty("sampleX", 20);
  EXPECT_EQ(worstDifference(*frame(), *twenty), 0) << "beyond the constant counts";
  bloom->setProperty("sampleX", 16);
  EXPECT_EQ(worstDifference(*frame(), *sixteen), 0) << "back within them";
}

// Draws every pass alone for its lifetime, then puts the default back.
struct PassesAlone {
  PassesAlone() { PostProcess::fuseAdjacentPasses = false; }
  ~PassesAlone() { PostProcess::fuseAdjacentPasses = true; }
};

// Two passes in a row that read whole pixels are drawn by one program, with the picture of the two drawn alone; a
// pair that cannot be (a warp first, a pass in steps, a pass left as it is) is drawn in two as before.
TEST_F(ShaderBoot, TwoPassesInARowDrawnAsOne) {
  using Make = std::function<std::shared_ptr<BasicShader>()>;
  const Make tint = [] { return std::make_shared<TintShader>(0xFF8000, 0.5); };
  const Make sharpen = [] { return std::make_shared<SharpenShader>(1.0); };
  struct Case {
    std::string what;
    Make first, second;
    bool together;
  };
  const std::vector<Case> cases = {
      {"tint, sharpen", tint, sharpen, true},
      {"hue, sharpen", [] { return std::make_shared<HueShader>(120); }, sharpen, true},
      {"contrast, scanline", [] { return std::make_shared<CSBShader>(1.5, 1.2, 0.5); },
       [] { return std::make_shared<ScanlineShader>(2.0); }, true},
      {"tint, contrast (both with a helper of the same name)", tint,
       [] { return std::make_shared<CSBShader>(1.5, 1.2, 0.5); }, true},
      {"two sharpens of their own amounts", [] { return std::make_shared<SharpenShader>(0.5); }, sharpen, true},
      {"the lens, sharpen", [] { return std::make_shared<InlineShader>(scripts::CombatShaders::lensProgram); },
       sharpen, false},
      {"tint, bloom", tint, [] { return std::make_shared<BloomShader>(); }, false},
      {"tint, sharpen 0", tint, [] { return std::make_shared<SharpenShader>(0.0); }, false},
  };
  for (const auto& c : cases) {
    std::shared_ptr<platform::BitmapData> alone;
    {
      PassesAlone separate;
      engine->clearShaders();
      c.first()->combine(c.second())->enable();
      alone = frame();
    }
    engine->clearShaders();
    auto first = c.first(), second = c.second();
    first->combine(second)->enable();
    const auto shown = frame();
    EXPECT_EQ(first->model->drewTogetherWith() == second->model.get(), c.together) << c.what;
    // Drawn as one, the picture between them is rounded to 8 bits as it would be stored; a half may round the other
    // way, a level that a sharpen of 1 makes five.
    EXPECT_LE(worstDifference(*alone, *shown), 5) << c.what;
  }
}

TEST_F(ShaderBoot, TheSecondOfTwoPassesDrawnAsOneKeepsItsParametersTweensAndClock) {
  auto tint = std::make_shared<TintShader>(0x2040FF, 0.4);
  auto sharpen = std::make_shared<SharpenShader>(0.2);
  sharpen->setTimeScale(2);
  tint->combine(sharpen)->enable();
  const auto before = frame();
  ASSERT_EQ(tint->model->drewTogetherWith(), sharpen->model.get());
  sharpen->tweenProperty("amount", 1.5, 1.0, platform::tween::Linear::easeNone);
  platform::Lib::advance(1100);
  platform::tween::Actuate::update();
  const auto tweened = frame();
  EXPECT_GT(tint->model->time, 0);
  EXPECT_EQ(sharpen->model->time, 2 * tint->model->time) << "its clock moves on with the draw it did not make";
  EXPECT_GT(worstDifference(*before, *tweened), 20) << "the tween shows";
  tint->setAmount(0.8);
  const auto set = frame();
  PassesAlone separate;
  engine->clearShaders();
  std::make_shared<TintShader>(0x2040FF, 0.8)->combine(std::make_shared<SharpenShader>(1.5))->enable();
  EXPECT_LE(worstDifference(*frame(), *set), 4);
}

TEST_F(ShaderBoot, TheHudIsDrawnAboveThePassesAfterTheToggle) {
  auto hud = platform::Shape::create();
  hud->graphics().beginFill(0x00FF00);
  hud->graphics().drawRect(0, 0, 30 / root->scaleX(), 20 / root->scaleY());
  hud->graphics().endFill();
  engine->hudLayer->addChild(hud);
  InvertShader invert;
  invert.enable();
  auto inverted = frame();
  EXPECT_EQ(at(*inverted, 5, 5), 0xFF00FFu) << "under the passes the HUD is inverted too";
  engine->toggleShadersForHUD();
  auto above = frame();
  EXPECT_EQ(at(*above, 5, 5), 0x00FF00u);
  EXPECT_EQ(at(*above, 100, 5), 0xFFFFFF & ~at(*effects::fixturePicture(W, H), 100, 5));
  EXPECT_EQ(picture::compareWithStored(*above, "shader-hud-above", 4, 20), "");
  engine->toggleShadersForHUD();
  EXPECT_EQ(at(*frame(), 5, 5), 0xFF00FFu);
}

// Re-applying the combat chain every scene must not grow GPU memory: every pass gives its objects back.
TEST_F(ShaderBoot, ApplyingAndClearingTheCombatChainLeavesNoGLObject) {
  const int live = platform::GL::liveObjects();
  for (int i = 0; i < 1000; ++i) {
    scripts::CombatShaders::apply();
    ASSERT_EQ(engine->shaders.size(), 4u);
    engine->clearShaders();
  }
  EXPECT_EQ(platform::GL::liveObjects(), live);
}

}  // namespace
