#include "scripts/CombatShaders.h"

#include "orlinth/Engine.h"

namespace scripts {

const char* const CombatShaders::lensProgram = R"(
uniform sampler2D uImage0;
varying vec2 vTexCoord;
void main() {
  vec2 c = vTexCoord - 0.5;
  float r2 = dot(c, c);
  vec2 uv = 0.5 + c * (1.0 - 0.12 * r2);
  vec3 colour = texture2D(uImage0, uv).rgb;
  float vignette = 1.0 - 0.45 * r2;
  gl_FragColor = vec4(colour * vignette, 1.0);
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
