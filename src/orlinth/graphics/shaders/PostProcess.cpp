#include "orlinth/graphics/shaders/PostProcess.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>

#include "orlinth/Engine.h"
#include "orlinth/graphics/shaders/PassFusion.h"
#include "platform/Assets.h"
#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/tween/Actuate.h"
#include "runtime/Trace.h"
#include "orlinth/EngineSettings.h"

namespace orlinth {

using platform::GL;

const std::string PostProcess::vertexShader =
    "#ifdef GL_ES\n precision mediump float;\n#endif\n"
    "attribute vec4 aVertex;\nattribute vec2 aTexCoord;\nvarying vec2 vTexCoord;\n"
    "void main() {\n  vTexCoord = aTexCoord;\n  gl_Position = vec4(aVertex.x, aVertex.y, 0.0, 1.0);\n}\n";

namespace {

// The float format of the pictures of a pass's steps (32-bit float channels, GL 3.0 / ARB_texture_float): sums of
// many pixels, kept to a float's precision.
constexpr int kStepFormat = 0x8814;  // RGBA32F

// Draws the captured picture unchanged: the stand-in for a program that did not build.
const char* kCopyFragment =
    "varying vec2 vTexCoord;\nuniform sampler2D uImage0;\n"
    "void main() { gl_FragColor = vec4(texture2D(uImage0, vTexCoord).rgb, 1.0); }\n";

bool blank(const char* s) {
  for (; *s; ++s)
    if (!std::isspace(static_cast<unsigned char>(*s))) return false;
  return true;
}

// The GLSL text of a source element: plain text, or one CDATA section with only whitespace around it.
std::string sourceText(const pugi::xml_node& element, const std::string& file) {
  std::string text, cdata;
  int sections = 0;
  bool words = false;
  for (const pugi::xml_node& child : element.children()) {
    if (child.type() == pugi::node_pcdata) {
      text += child.value();
      words = words || !blank(child.value());
    } else if (child.type() == pugi::node_cdata) {
      ++sections;
      cdata = child.value();
    } else {
      throw ShaderSourceError(file + ": the \"" + element.name() + "\" element holds more than its source text");
    }
  }
  if (sections > 1 || (sections == 1 && words))
    throw ShaderSourceError(file + ": the \"" + std::string(element.name()) +
                            "\" element holds more than one block of source text");
  return sections == 1 ? cdata : text;
}

std::string assetText(const std::string& name) {
  auto text = platform::Assets::getText(name);
  if (!text) throw ShaderSourceError(name + ": no such shader asset");
  return *text;
}

int gProgramIds = 0;

void stageSize(int& width, int& height) {
  auto stage = platform::Lib::stage();
  width = stage ? static_cast<int>(stage->stageWidth()) : 0;
  height = stage ? static_cast<int>(stage->stageHeight()) : 0;
}

}  // namespace

bool PostProcess::fuseAdjacentPasses = true;

// The program drawing a pass and the pass it feeds, with the locations of both passes' uniforms in it.
struct PostProcess::Fusion {
  int firstProgram = 0, secondProgram = 0;  // the passes' programs it was made for
  std::unique_ptr<Shader> shader;           // null: the pair cannot be drawn by one program
  FusedSource source;
  int vertexSlot = -1, texCoordSlot = -1, pictureSize = -1;
  BuiltIns first, second;
  std::map<std::string, int> firstUniforms, secondUniforms;  // custom uniforms by name, found when first set

  int location(std::map<std::string, int>& known, const std::string& name) {
    auto it = known.find(name);
    if (it == known.end()) it = known.emplace(name, shader->uniform(name)).first;
    return it->second;
  }
};

std::vector<float> PostProcess::vertices() {
  return {-1, -1, 0, 0, 1, -1, 1, 0, -1, 1, 0, 1, 1, -1, 1, 0, 1, 1, 1, 1, -1, 1, 0, 1};
}

// The stage's size, windowed or full screen: the window letterboxes the stage whole, passes included.
void PostProcess::targetSize(int& width, int& height) {
  stageSize(width, height);
  if (width > 0 && height > 0) return;
  width = static_cast<int>(EngineSettings::current.stageWidth * EngineSettings::current.gameScale);
  height = static_cast<int>(EngineSettings::current.stageHeight * EngineSettings::current.gameScale);
}

PostProcess::PostProcess(const std::string& shader, bool literal) {
  // The sources first: a bad file leaves no GL object behind.
  std::string vertex = vertexShader, fragment;
  if (literal) {
    fragment = shader;
  } else if (shader.size() > 6 && shader.compare(shader.size() - 6, 6, ".glslx") == 0) {
    pugi::xml_document doc;
    const std::string text = assetText(shader);
    pugi::xml_parse_result parsed = doc.load_string(text.c_str());
    if (!parsed) throw ShaderSourceError(shader + ": not well-formed XML (" + parsed.description() + ")");
    pugi::xml_node top = doc.document_element();
    pugi::xml_node fragmentNode = top.child("fragment");
    if (!fragmentNode) throw ShaderSourceError(shader + ": no \"fragment\" element");
    if (pugi::xml_node vertexNode = top.child("vertex")) {
      vertex = sourceText(vertexNode, shader);
      ownVertex_ = true;
    }
    fragment = sourceText(fragmentNode, shader);
  } else {
    fragment = assetText(shader);
  }

  render = [this](const platform::Rectangle&) { renderStep(); };
  framebuffer = GL::createFramebuffer();
  rebuild();  // a colour picture alone: nothing the passes draw tests depth
  GL::bindFramebuffer(GL::FRAMEBUFFER, framebuffer);
  const int status = GL::checkFramebufferStatus(GL::FRAMEBUFFER);
  GL::bindFramebuffer(GL::FRAMEBUFFER, 0);
  if (GL::isAvailable()) {
    if (status == GL::FRAMEBUFFER_INCOMPLETE_ATTACHMENT) rt::trace("FRAMEBUFFER_INCOMPLETE_ATTACHMENT");
    else if (status == GL::FRAMEBUFFER_UNSUPPORTED) rt::trace("GL_FRAMEBUFFER_UNSUPPORTED");
    else if (status != GL::FRAMEBUFFER_COMPLETE) rt::trace("Check frame buffer: " + std::to_string(status));
  }
  buffer = GL::createBuffer();
  GL::bindBuffer(GL::ARRAY_BUFFER, buffer);
  GL::bufferData(GL::ARRAY_BUFFER, vertices(), GL::STATIC_DRAW);
  GL::bindBuffer(GL::ARRAY_BUFFER, 0);
  buildProgram(vertex, fragment);
}

void PostProcess::buildProgram(const std::string& vertex, const std::string& fragment) {
  fullScreenShader = std::make_unique<Shader>(std::vector<Shader::Source>{{vertex, false}, {fragment, true}});
  if (GL::isAvailable() && !fullScreenShader->linked()) {
    // A bad program must not black the screen out: the pass shows its input as it is.
    rt::trace("Shader pass: its program did not build; the pass draws its input unchanged");
    fullScreenShader = std::make_unique<Shader>(std::vector<Shader::Source>{{vertexShader, false}, {kCopyFragment, true}});
    fragmentSource_ = kCopyFragment;
    ownVertex_ = false;
  } else {
    fragmentSource_ = fragment;
  }
  programId_ = ++gProgramIds;
  locateBuiltIns();
}

void PostProcess::locateBuiltIns() {
  imageUniform = fullScreenShader->uniform("uImage0");
  pictureUniform = fullScreenShader->uniform("uImage1");
  pictureSizeUniform = fullScreenShader->uniform("uPictureSize");
  timeUniform = fullScreenShader->uniform("uTime");
  resolutionUniform = fullScreenShader->uniform("uResolution");
  resolutionUsUniform = fullScreenShader->uniform("uResolutionUs");
  vertexSlot = fullScreenShader->attribute("aVertex");
  texCoordSlot = fullScreenShader->attribute("aTexCoord");
}

std::shared_ptr<PostProcess> PostProcess::create(const std::string& shader, bool literal) {
  try {
    return std::make_shared<PostProcess>(shader, literal);
  } catch (const ShaderSourceError& e) {
    rt::trace(std::string("Shader file not usable, no pass made: ") + e.what());
    return nullptr;
  }
}

bool PostProcess::runInSteps(const std::vector<StepSource>& sources, const std::string& last, bool traceFailures) {
  if (!GL::isAvailable()) return false;
  std::vector<Step> built(sources.size());
  for (size_t k = 0; k < sources.size(); ++k) {
    if (sources[k].rowsPerFragment > GL::maxDrawBuffers()) return false;
    built[k].shader =
        std::make_unique<Shader>(std::vector<Shader::Source>{{vertexShader, false}, {sources[k].fragment, true}},
                                 traceFailures);
    built[k].rowsPerFragment = std::max(1, sources[k].rowsPerFragment);
    built[k].prepare = sources[k].prepare;
  }
  auto lastProgram =
      std::make_unique<Shader>(std::vector<Shader::Source>{{vertexShader, false}, {last, true}}, traceFailures);
  const bool linked = lastProgram->linked() &&
                      std::all_of(built.begin(), built.end(), [](const Step& s) { return s.shader->linked(); });
  if (!linked) {
    if (traceFailures) rt::trace("Shader pass: its step programs did not build; the pass keeps the programs it has");
    return false;
  }
  int width = 0, height = 0;
  targetSize(width, height);
  bool complete = true;
  for (Step& step : built) {
    step.framebuffer = GL::createFramebuffer();
    GL::bindFramebuffer(GL::FRAMEBUFFER, step.framebuffer);
    createStepTexture(step, width, height);
    complete = complete && GL::checkFramebufferStatus(GL::FRAMEBUFFER) == GL::FRAMEBUFFER_COMPLETE;
    step.vertexSlot = step.shader->attribute("aVertex");
    step.texCoordSlot = step.shader->attribute("aTexCoord");
    step.imageUniform = step.shader->uniform("uImage0");
    step.pictureUniform = step.shader->uniform("uImage1");
    step.sizeUniform = step.shader->uniform("uPictureSize");
  }
  GL::bindFramebuffer(GL::FRAMEBUFFER, 0);
  if (!complete) {
    releaseSteps(built);
    return false;
  }
  releaseSteps(steps);
  steps = std::move(built);
  fullScreenShader = std::move(lastProgram);
  fragmentSource_ = last;
  ownVertex_ = false;
  programId_ = ++gProgramIds;
  locateBuiltIns();
  // Uniforms stored for the programs before: found again in the new ones.
  for (auto it = uniforms.begin(); it != uniforms.end();) {
    Uniform& u = *it->second;
    u.id = fullScreenShader->uniform(it->first);
    u.stepIds.clear();
    bool used = u.id != -1;
    for (const Step& step : steps) {
      u.stepIds.push_back(step.shader->uniform(it->first));
      used = used || u.stepIds.back() != -1;
    }
    if (used) ++it;
    else it = uniforms.erase(it);
  }
  return true;
}

void PostProcess::createStepTexture(Step& step, int width, int height) {
  const int rows = step.rowsPerFragment;
  const int target = rows > 1 ? GL::TEXTURE_2D_ARRAY : GL::TEXTURE_2D;
  step.texture = GL::createTexture();
  GL::bindTexture(target, step.texture);
  if (rows > 1)
    GL::texImage3D(target, 0, kStepFormat, width, (height + rows - 1) / rows, rows, 0, GL::RGBA, GL::FLOAT, nullptr);
  else
    GL::texImage2D(target, 0, kStepFormat, width, height, 0, GL::RGBA, GL::FLOAT, nullptr);
  GL::texParameteri(target, GL::TEXTURE_WRAP_S, GL::CLAMP_TO_EDGE);
  GL::texParameteri(target, GL::TEXTURE_WRAP_T, GL::CLAMP_TO_EDGE);
  GL::texParameteri(target, GL::TEXTURE_MIN_FILTER, GL::NEAREST);  // read at texel centres
  GL::texParameteri(target, GL::TEXTURE_MAG_FILTER, GL::NEAREST);
  if (rows > 1) {
    for (int layer = 0; layer < rows; ++layer)
      GL::framebufferTextureLayer(GL::FRAMEBUFFER, GL::COLOR_ATTACHMENT0 + layer, step.texture, 0, layer);
  } else {
    GL::framebufferTexture2D(GL::FRAMEBUFFER, GL::COLOR_ATTACHMENT0, GL::TEXTURE_2D, step.texture, 0);
  }
  GL::drawBuffers(rows);
  GL::bindTexture(target, 0);
}

void PostProcess::bindStepPicture(const Step* step) {
  const bool layered = step && step->rowsPerFragment > 1;
  GL::bindTexture(layered ? GL::TEXTURE_2D_ARRAY : GL::TEXTURE_2D, step ? step->texture : 0);
}

void PostProcess::releaseSteps(std::vector<Step>& steps) {
  for (Step& step : steps) {
    step.shader.reset();
    GL::deleteTexture(step.texture);
    GL::deleteFramebuffer(step.framebuffer);
  }
  steps.clear();
}

void PostProcess::drawSteps(PostProcess& input, int width, int height) {
  GL::disable(GL::BLEND);
  GL::bindBuffer(GL::ARRAY_BUFFER, buffer);
  for (size_t k = 0; k < steps.size(); ++k) {
    const Step& step = steps[k];
    GL::bindFramebuffer(GL::FRAMEBUFFER, step.framebuffer);
    GL::viewport(0, 0, width, (height + step.rowsPerFragment - 1) / step.rowsPerFragment);
    step.shader->bind();
    GL::enableVertexAttribArray(step.vertexSlot);
    GL::enableVertexAttribArray(step.texCoordSlot);
    GL::activeTexture(GL::TEXTURE0 + 1);
    bindStepPicture(k > 0 ? &steps[k - 1] : nullptr);
    GL::activeTexture(GL::TEXTURE0);
    input.bindPicture(true);
    GL::vertexAttribPointer(step.vertexSlot, 2, GL::FLOAT, false, 16, 0);
    GL::vertexAttribPointer(step.texCoordSlot, 2, GL::FLOAT, false, 16, 8);
    GL::uniform1i(step.imageUniform, 0);
    GL::uniform1i(step.pictureUniform, 1);
    GL::uniform2f(step.sizeUniform, static_cast<float>(width), static_cast<float>(height));
    for (const auto& [name, u] : uniforms) GL::uniform1f(u->stepIds[k], static_cast<float>(u->value));
    if (step.prepare) step.prepare(*this, *step.shader, width, height);
    GL::drawArrays(GL::TRIANGLES, 0, 6);
    GL::disableVertexAttribArray(step.vertexSlot);
    GL::disableVertexAttribArray(step.texCoordSlot);
  }
}

PostProcess::~PostProcess() {
  fullScreenShader.reset();
  fusion_.reset();
  releaseSteps(steps);
  GL::deleteTexture(texture);
  GL::deleteFramebuffer(framebuffer);
  GL::deleteBuffer(buffer);
}

void PostProcess::setUniform(const std::string& name, double value) {
  auto it = uniforms.find(name);
  if (it != uniforms.end()) {
    it->second->value = value;
    return;
  }
  auto record = std::make_unique<Uniform>();
  record->id = fullScreenShader ? fullScreenShader->uniform(name) : -1;
  bool used = record->id != -1;
  for (const Step& step : steps) {
    record->stepIds.push_back(step.shader->uniform(name));
    used = used || record->stepIds.back() != -1;
  }
  if (!used) return;
  record->value = value;
  uniforms.emplace(name, std::move(record));
}

double PostProcess::getUniform(const std::string& name) const {
  auto it = uniforms.find(name);
  return it == uniforms.end() ? -1.0 : it->second->value;
}

void PostProcess::tweenUniform(const std::string& name, double target, double duration,
                               std::optional<platform::tween::Easing> easing) {
  auto it = uniforms.find(name);
  if (it == uniforms.end()) return;
  auto handle = platform::tween::Actuate::tween(it->second.get(), duration, {{"value", target}});
  if (easing) handle.ease(*easing);
}

std::shared_ptr<PostProcess> PostProcess::setTo(const std::shared_ptr<PostProcess>& pass) {
  renderTo = pass ? pass->framebuffer : defaultFramebuffer;
  next = pass;
  return pass;
}

void PostProcess::enable(const std::shared_ptr<PostProcess>& to) {
  if (Engine::engine && Engine::engine->root) Engine::engine->root->addChild(shared_from_this());
  setTo(to);
}

void PostProcess::rebuild() {
  GL::bindFramebuffer(GL::FRAMEBUFFER, framebuffer);
  if (texture) GL::deleteTexture(texture);
  texture = 0;
  int width = 0, height = 0;
  targetSize(width, height);
  createTexture(width, height);
  for (Step& step : steps) {
    GL::bindFramebuffer(GL::FRAMEBUFFER, step.framebuffer);
    GL::deleteTexture(step.texture);
    createStepTexture(step, width, height);
  }
  GL::bindFramebuffer(GL::FRAMEBUFFER, 0);
}

void PostProcess::createTexture(int width, int height) {
  texture = GL::createTexture();
  GL::bindTexture(GL::TEXTURE_2D, texture);
  GL::texImage2D(GL::TEXTURE_2D, 0, GL::RGB, width, height, 0, GL::RGB, GL::UNSIGNED_BYTE, nullptr);
  GL::texParameteri(GL::TEXTURE_2D, GL::TEXTURE_WRAP_S, GL::CLAMP_TO_EDGE);
  GL::texParameteri(GL::TEXTURE_2D, GL::TEXTURE_WRAP_T, GL::CLAMP_TO_EDGE);
  GL::texParameteri(GL::TEXTURE_2D, GL::TEXTURE_MIN_FILTER, GL::LINEAR);
  GL::texParameteri(GL::TEXTURE_2D, GL::TEXTURE_MAG_FILTER, GL::LINEAR);
  GL::framebufferTexture2D(GL::FRAMEBUFFER, GL::COLOR_ATTACHMENT0, GL::TEXTURE_2D, texture, 0);
  filterNearest_ = false;
}

void PostProcess::capture() {
  int width = 0, height = 0;
  stageSize(width, height);
  GL::bindFramebuffer(GL::FRAMEBUFFER, framebuffer);
  GL::viewport(0, 0, width, height);
  // The window's renderer clears it again before it draws the stage; a bitmap drawn from the tree between the
  // two (a transition's snapshot) draws the passes too, and so reads this picture as it is now.
  GL::clear(GL::COLOR_BUFFER_BIT);
}

void PostProcess::bindPicture(bool nearest) {
  GL::bindTexture(GL::TEXTURE_2D, texture);
  if (nearest == filterNearest_) return;
  filterNearest_ = nearest;
  GL::texParameteri(GL::TEXTURE_2D, GL::TEXTURE_MIN_FILTER, nearest ? GL::NEAREST : GL::LINEAR);
  GL::texParameteri(GL::TEXTURE_2D, GL::TEXTURE_MAG_FILTER, nearest ? GL::NEAREST : GL::LINEAR);
}

void PostProcess::setBuiltIns(const BuiltIns& at, int stageW, int stageH) const {
  GL::uniform1i(at.image, 0);
  GL::uniform1i(at.picture, 1);
  GL::uniform1f(at.time, static_cast<float>(time));
  GL::uniform2f(at.resolution, static_cast<float>(stageW), static_cast<float>(stageH));
  const double sx = Engine::SCALE * Engine::screenScaleX, sy = Engine::SCALE * Engine::screenScaleY;
  GL::uniform2f(at.resolutionUs, sx != 0 ? static_cast<float>(static_cast<int>(stageW / sx)) : 0.f,
                sy != 0 ? static_cast<float>(static_cast<int>(stageH / sy)) : 0.f);
}

bool PostProcess::drawsTogetherWith(const PostProcess& second, int width, int height, int stageW,
                                    int stageH) const {
  // A pass in steps draws in several programs: its last one cannot take the next pass's work, and its first one
  // reads the picture at many pixels, each of which would become an evaluation of the pass before it.
  if (!fuseAdjacentPasses || !steps.empty() || !second.steps.empty()) return false;
  // Both read whole pixels: the second's reads of this one's picture become evaluations of this one's program at
  // those pixels, which stay unfiltered reads. A first pass reading between pixels (a warp) would make each of the
  // second's reads a filtered one, which costs a software rasteriser more than the pass it saves.
  if (ownVertex_ || second.ownVertex_ || !readsAtTexelCentres || !second.readsAtTexelCentres || width != stageW ||
      height != stageH)
    return false;
  // Left as it is, the second hands this pass's picture on.
  if (second.leavesInputAsItIs && second.leavesInputAsItIs(second)) return false;
  // The second must be drawn this frame, after this one.
  const platform::DisplayObjectContainer* list = parent();
  return list && second.parent() == list && list->getChildIndex(&second) > list->getChildIndex(this);
}

PostProcess::Fusion* PostProcess::fusionWith(const PostProcess& second) {
  if (fusion_ && fusion_->firstProgram == programId_ && fusion_->secondProgram == second.programId_)
    return fusion_->shader ? fusion_.get() : nullptr;
  fusion_ = std::make_unique<Fusion>();
  fusion_->firstProgram = programId_;
  fusion_->secondProgram = second.programId_;
  std::optional<FusedSource> source = fuseSources(fragmentSource_, second.fragmentSource_);
  if (!source) return nullptr;
  auto shader = std::make_unique<Shader>(std::vector<Shader::Source>{{vertexShader, false}, {source->fragment, true}},
                                         false);
  if (!shader->linked()) return nullptr;
  Fusion& f = *fusion_;
  f.shader = std::move(shader);
  f.source = std::move(*source);
  f.vertexSlot = f.shader->attribute("aVertex");
  f.texCoordSlot = f.shader->attribute("aTexCoord");
  f.pictureSize = f.shader->uniform(FusedSource::pictureSize);
  auto builtIns = [&](const auto& name) {
    BuiltIns b;
    b.time = f.shader->uniform(name("uTime"));
    b.resolution = f.shader->uniform(name("uResolution"));
    b.resolutionUs = f.shader->uniform(name("uResolutionUs"));
    return b;
  };
  f.first = builtIns([&](const char* n) { return f.source.firstName(n); });
  f.first.image = f.shader->uniform(f.source.firstName("uImage0"));
  f.second = builtIns([](const char* n) { return std::string(n); });
  return fusion_.get();
}

bool PostProcess::drawTogether(PostProcess& second, PostProcess& input, int width, int height, int stageW,
                               int stageH) {
  Fusion* f = fusionWith(second);
  if (!f) return false;
  second.time += Engine::elapsedTime * second.timeScale;
  GL::bindFramebuffer(GL::FRAMEBUFFER, second.renderTo);
  GL::viewport(0, 0, width, height);
  GL::disable(GL::BLEND);
  f->shader->bind();
  GL::enableVertexAttribArray(f->vertexSlot);
  GL::enableVertexAttribArray(f->texCoordSlot);
  GL::activeTexture(GL::TEXTURE0);
  input.bindPicture(readsAtTexelCentres);  // read as this pass alone reads it
  GL::bindBuffer(GL::ARRAY_BUFFER, buffer);
  GL::vertexAttribPointer(f->vertexSlot, 2, GL::FLOAT, false, 16, 0);
  GL::vertexAttribPointer(f->texCoordSlot, 2, GL::FLOAT, false, 16, 8);
  setBuiltIns(f->first, stageW, stageH);
  second.setBuiltIns(f->second, stageW, stageH);
  GL::uniform2f(f->pictureSize, static_cast<float>(width), static_cast<float>(height));
  for (const auto& [name, u] : uniforms)
    GL::uniform1f(f->location(f->firstUniforms, f->source.firstName(name)), static_cast<float>(u->value));
  for (const auto& [name, u] : second.uniforms)
    GL::uniform1f(f->location(f->secondUniforms, name), static_cast<float>(u->value));
  GL::drawArrays(GL::TRIANGLES, 0, 6);
  GL::disableVertexAttribArray(f->vertexSlot);
  GL::disableVertexAttribArray(f->texCoordSlot);
  second.drawnByPrevious_ = true;
  drewTogetherWith_ = &second;
  return true;
}

void PostProcess::renderStep() {
  drewTogetherWith_ = nullptr;
  const bool hookRan = hookRan_;
  hookRan_ = false;
  if (drawnByPrevious_) {  // its clock moved on with that draw
    drawnByPrevious_ = false;
    return;
  }
  time += Engine::elapsedTime * timeScale;
  std::shared_ptr<PostProcess> inputPass = handedOn.lock();
  handedOn.reset();
  std::shared_ptr<PostProcess> to = next.lock();
  const bool toAPass = to && to.get() != this && to->framebuffer == renderTo;
  // Left as it is, the pass costs nothing: the pass it feeds reads this one's input.
  if (toAPass && leavesInputAsItIs && leavesInputAsItIs(*this)) {
    if (!inputPass) inputPass = std::static_pointer_cast<PostProcess>(weak_from_this().lock());
    if (inputPass) {
      to->handedOn = inputPass;
      return;
    }
  }
  PostProcess& input = inputPass ? *inputPass : *this;
  if (beforeDraw && !hookRan) beforeDraw(*this);
  int width = 0, height = 0;
  targetSize(width, height);
  int stageW = 0, stageH = 0;
  stageSize(stageW, stageH);
  // The next pass's hook first: it may change the programs and steps that decide whether the two draw as one.
  if (toAPass && fuseAdjacentPasses && readsAtTexelCentres && steps.empty() && to->beforeDraw) {
    to->beforeDraw(*to);
    to->hookRan_ = true;
  }
  if (toAPass && drawsTogetherWith(*to, width, height, stageW, stageH) &&
      drawTogether(*to, input, width, height, stageW, stageH))
    return;
  if (!steps.empty()) drawSteps(input, width, height);
  GL::bindFramebuffer(GL::FRAMEBUFFER, renderTo);
  GL::viewport(0, 0, width, height);
  // The quad covers another pass's picture whole, and the window when the passes are at least the stage's size;
  // a larger window is cleared around it.
  if (!toAPass && (width < stageW || height < stageH)) GL::clear(GL::COLOR_BUFFER_BIT);
  GL::disable(GL::BLEND);  // the quad replaces what is there
  fullScreenShader->bind();

  GL::enableVertexAttribArray(vertexSlot);
  GL::enableVertexAttribArray(texCoordSlot);
  if (!steps.empty()) {
    GL::activeTexture(GL::TEXTURE0 + 1);
    bindStepPicture(&steps.back());
  }
  GL::activeTexture(GL::TEXTURE0);
  // Reads at texel centres are the texels themselves: read without filtering, the picture is the same. A pass in
  // steps filters its reads itself.
  input.bindPicture(!steps.empty() || (readsAtTexelCentres && width == stageW && height == stageH));
  GL::bindBuffer(GL::ARRAY_BUFFER, buffer);
  GL::vertexAttribPointer(vertexSlot, 2, GL::FLOAT, false, 16, 0);
  GL::vertexAttribPointer(texCoordSlot, 2, GL::FLOAT, false, 16, 8);
  setBuiltIns({imageUniform, pictureUniform, timeUniform, resolutionUniform, resolutionUsUniform}, stageW, stageH);
  GL::uniform2f(pictureSizeUniform, static_cast<float>(width), static_cast<float>(height));
  for (const auto& [name, u] : uniforms) GL::uniform1f(u->id, static_cast<float>(u->value));
  GL::drawArrays(GL::TRIANGLES, 0, 6);
  GL::disableVertexAttribArray(vertexSlot);
  GL::disableVertexAttribArray(texCoordSlot);
}

}  // namespace orlinth
