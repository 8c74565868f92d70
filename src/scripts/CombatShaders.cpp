/*
 * Rebuilds the post-processing chain from scratch: the engine's old passes are cleared, four
 * shaders are made and tuned, then linked and enabled. The caller gets back the blur and the
 * bloom; the lens and sharpen stay as set here.
 */
#include "scripts/CombatShaders.h"

#include "orlinth/Engine.h"

namespace scripts {

// The scale k grows with the distance d from the centre: 0.9 at d = 0, which enlarges the middle,
// and 1 at d = 0.63. Scaling x by the aspect ratio a keeps the zoom circular; the final division
// undoes it.
const char* const CombatShaders::lensProgram = R"(
uniform sampler2D uImage0;
uniform vec2 uResolution;
varying vec2 vTexCoord;
const float circleRadius = 6.3;
const float minZoom = 0.9;
const float maxZoom = 1.0;
void main() {
  float a = uResolution.x / uResolution.y;
  vec2 c = vec2(0.5 * a, 0.5);
  vec2 v = vec2(vTexCoord.x * a, vTexCoord.y) - c;
  float d = length(v);
  // Inside the circle, the same angle at a zoomed distance: c + v x (r / d), r = d x (maxZoom x d / radius +
  // minZoom). One read for both cases, where a software rasteriser would make both.
  float k = d <= circleRadius ? maxZoom * d / circleRadius + minZoom : 1.0;
  vec2 p = c + v * k;
  gl_FragColor = texture2D(uImage0, vec2(p.x / a, p.y));
}
)";

CombatShaders::Chain CombatShaders::apply() {
  using namespace orlinth;
  if (Engine::engine) Engine::engine->clearShaders();
  Chain chain;
  chain.blur = std::make_shared<BlurShader>(0.0, 0.0, 1.0);  // vertical, invisible at rest
  auto lens = std::make_shared<InlineShader>(lensProgram);
  auto sharpen = std::make_shared<SharpenShader>(0.3);
  chain.bloom = std::make_shared<BloomShader>();
  chain.bloom->setProperty("sampleX", 5);
  chain.bloom->setProperty("sampleY", 4);
  chain.bloom->setProperty("lowThreshold", 0.8);
  chain.bloom->setProperty("mediumThreshold", 0.7);
  chain.bloom->setProperty("lowMultiplier", 0.002);
  chain.bloom->setProperty("mediumMultiplier", 0.007);
  chain.bloom->setProperty("highMultiplier", 0.008);
  chain.blur->combine(lens)->combine(sharpen)->combine(chain.bloom)->enable();
  return chain;
}

}  // namespace scripts
