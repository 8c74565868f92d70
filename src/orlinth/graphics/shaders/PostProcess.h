#pragma once
// PostProcess: one full-screen shader pass. A display object whose render step draws the picture captured in its
// own framebuffer through its program, into the next pass's framebuffer or the window. Owns its framebuffer,
// colour texture, quad buffer and program (all released when the pass goes), the built-in uniform locations, the
// table of custom float uniforms, and the program that draws it together with the pass it feeds.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "orlinth/graphics/shaders/Shader.h"
#include "platform/display/OpenGLView.h"
#include "platform/gl/GL.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenTarget.h"

namespace orlinth {

// A shader source file that is missing or not a valid ".glslx" document.
class ShaderSourceError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class PostProcess : public platform::OpenGLView {
public:
  // The default vertex program: passes the quad's position and texture coordinate on.
  static const std::string vertexShader;
  // Six (x, y, u, v) vertices: two triangles over clip space, v = 0 at the bottom.
  static std::vector<float> vertices();

  // shader: the fragment program itself when literal, else an asset name: a ".glslx" document, or any other
  // text asset holding a fragment program. Throws ShaderSourceError for a missing asset or a bad document.
  explicit PostProcess(const std::string& shader, bool literal = false);
  // The same, but a bad source file is traced (naming it) and gives null.
  static std::shared_ptr<PostProcess> create(const std::string& shader, bool literal = false);
  ~PostProcess() override;

  // Custom float uniforms: names the program lacks (location -1) are not stored.
  void setUniform(const std::string& name, double value);
  // The stored value, or -1 for a name not stored.
  double getUniform(const std::string& name) const;
  // Tweens a stored uniform towards target over duration seconds; a name not stored does nothing.
  void tweenUniform(const std::string& name, double target, double duration = 1.0,
                    std::optional<platform::tween::Easing> easing = std::nullopt);

  // Chains this pass into another (null: the default framebuffer, the window unless set); returns the pass given.
  std::shared_ptr<PostProcess> setTo(const std::shared_ptr<PostProcess>& pass);
  // Puts the pass on top of the engine's root and chains it.
  void enable(const std::shared_ptr<PostProcess>& to);
  // Recreates the colour texture at the current target size.
  void rebuild();
  void createTexture(int width, int height);
  // One step before the pass's own program: a fragment program drawing into a float picture of its own.
  struct StepSource {
    std::string fragment;
    // Rows of the pass's picture that one fragment of the step makes: with n > 1 the step's picture is a 2D array
    // of n layers, n times lower than the pass's picture, row y in layer y mod n at row y / n; its program writes
    // gl_FragData[0] to gl_FragData[n - 1], and later programs read it as a sampler2DArray. 1: a plain picture of
    // the pass's size.
    int rowsPerFragment = 1;
    // Run with the step's program current, before it draws (none: nothing): uniforms of its own, which may follow
    // the pass's parameters and the size of its picture (width x height).
    std::function<void(const PostProcess&, const Shader&, int width, int height)> prepare;
  };
  // Runs the pass in steps, for filters that cost less in several sweeps: each step reads the captured picture
  // (uImage0) and the picture of the step before it (uImage1, none for the first); `last`, the pass's program from
  // then on, reads the captured picture and the last step's picture. These programs read their pictures unfiltered
  // and do their own filtering: they are given the size of the pass's picture in pixels as "uPictureSize" (vec2).
  // Custom uniforms reach every program. Without float pictures (or GL), or when a program or a step's picture
  // cannot be made, the pass keeps the programs it has (and traces why, unless traceFailures is false: programs
  // with a fallback). Called again, it replaces the steps. Returns whether the pass now runs in these steps.
  bool runInSteps(const std::vector<StepSource>& sources, const std::string& last, bool traceFailures = true);
  // Whether the pass's own program reads uImage0 only at whole-pixel offsets from vTexCoord (in window pixels).
  // When the pass's picture is the stage's size those reads fall on texel centres, and the pass reads them unfiltered.
  bool readsAtTexelCentres = false;
  // Run before each draw (none: nothing), for passes whose programs follow their settings.
  std::function<void(PostProcess&)> beforeDraw;
  // Makes this pass's framebuffer the target of what the renderer draws next, cleared.
  void capture();
  // The render step, run where the pass is in the display list.
  void renderStep();

  // The size of the passes' textures: the stage's, windowed or full screen (before there is a stage, the
  // settings' stage size times the game scale).
  static void targetSize(int& width, int& height);

  // Two passes in a row, this one feeding the next, are drawn by one program when they can be (true by default;
  // false draws each pass alone, to compare): when both are drawn, neither has a vertex program of its own, both
  // read their pictures only at whole pixels (the passes at the stage's size) and neither runs in steps. The next
  // one's parameters, tweens, draw hook and clock stay its own; only its draw is done by this one's program.
  static bool fuseAdjacentPasses;
  // The pass this one drew together with in its last render step (null: it drew alone, or not at all).
  const PostProcess* drewTogetherWith() const { return drewTogetherWith_; }

  platform::GLFramebuffer framebuffer = 0;
  platform::GLTexture texture = 0;
  std::unique_ptr<Shader> fullScreenShader;
  platform::GLBuffer buffer = 0;
  platform::GLFramebuffer renderTo = 0;  // 0: the window
  std::weak_ptr<PostProcess> next;       // the pass renderTo belongs to, if any
  // Whether the pass's parameters leave its input as it is (none: never). Such a pass draws nothing and hands its
  // input on to the pass it feeds, which reads it in place of its own picture; a pass drawing to the window draws.
  std::function<bool(const PostProcess&)> leavesInputAsItIs;
  platform::GLFramebuffer defaultFramebuffer = 0;
  double time = 0;
  double timeScale = 1.0;
  int vertexSlot = -1, texCoordSlot = -1;
  int imageUniform = -1, resolutionUniform = -1, resolutionUsUniform = -1, timeUniform = -1;
  // The steps of a pass run in several (none otherwise): each one's program and the float picture it draws into.
  struct Step {
    std::unique_ptr<Shader> shader;
    platform::GLFramebuffer framebuffer = 0;
    platform::GLTexture texture = 0;  // a 2D array when rowsPerFragment > 1
    int rowsPerFragment = 1;
    std::function<void(const PostProcess&, const Shader&, int, int)> prepare;
    int vertexSlot = -1, texCoordSlot = -1, imageUniform = -1, pictureUniform = -1, sizeUniform = -1;
  };
  std::vector<Step> steps;
  int pictureUniform = -1;      // "uImage1" of the pass's own program
  int pictureSizeUniform = -1;  // "uPictureSize" of the pass's own program

  // A custom uniform; the tweening kit animates its "value".
  struct Uniform : platform::tween::TweenTarget {
    int id = -1;
    std::vector<int> stepIds;  // in each step's program
    double value = 0;
    double getTweenProperty(std::string_view name) override { return name == "value" ? value : 0; }
    void setTweenProperty(std::string_view name, double v) override {
      if (name == "value") value = v;
    }
  };
  std::map<std::string, std::unique_ptr<Uniform>> uniforms;

private:
  struct Fusion;
  // The uniforms every pass program may have, by location.
  struct BuiltIns {
    int image = -1, picture = -1, time = -1, resolution = -1, resolutionUs = -1;
  };

  // The pass whose picture holds this frame's input when the passes before this one handed it on.
  std::weak_ptr<PostProcess> handedOn;
  // The fragment program of the pass's own program, and whether a vertex program of its own came with it.
  std::string fragmentSource_;
  bool ownVertex_ = false;
  int programId_ = 0;  // a new number for every program the pass gets
  bool filterNearest_ = false;  // the filter set on the texture
  std::unique_ptr<Fusion> fusion_;
  const PostProcess* drewTogetherWith_ = nullptr;
  bool drawnByPrevious_ = false;  // this frame's draw was done by the pass feeding this one
  bool hookRan_ = false;          // this frame's draw hook was run by the pass feeding this one

  void buildProgram(const std::string& vertex, const std::string& fragment);
  // The built-in uniforms and attributes of the (second) program.
  void locateBuiltIns();
  // The picture of each step at the given pass size, attached to the step's framebuffer (bound).
  static void createStepTexture(Step& step, int width, int height);
  // Binds a step's picture to the active unit (none: nothing bound).
  static void bindStepPicture(const Step* step);
  static void releaseSteps(std::vector<Step>& steps);
  void drawSteps(PostProcess& input, int width, int height);
  // Binds the pass's picture to the active unit, read filtered or at texel centres.
  void bindPicture(bool nearest);
  void setBuiltIns(const BuiltIns& at, int stageW, int stageH) const;
  // Whether this pass and `second` (the pass it feeds) may be drawn by one program this frame.
  bool drawsTogetherWith(const PostProcess& second, int width, int height, int stageW, int stageH) const;
  // The program of this pass and `second`, made when either's program changed; null when the pair has none.
  Fusion* fusionWith(const PostProcess& second);
  // Draws this pass and `second` into `second`'s target in one go; false when the pair has no program.
  bool drawTogether(PostProcess& second, PostProcess& input, int width, int height, int stageW, int stageH);
};

using PostProcessPtr = std::shared_ptr<PostProcess>;

}  // namespace orlinth
