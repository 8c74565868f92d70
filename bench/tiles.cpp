// 10,000 tiles from one sheet per frame: through Tilesheet::drawTiles and the renderer, against the same
// quads drawn by a minimal hand-written GL loop. Both draw into a 1088 x 672 framebuffer and wait for GL.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Tilesheet.h"
#include "platform/gl/GLContext.h"
#include "platform/gl/Renderer.h"

using namespace platform;

namespace {

// The sheet is 256 pixels square, so tiles of 16 make 16 columns by 16 rows and ids 0 to 255. The
// literal 16s and 256s further down rely on kTile staying 16.
constexpr int kW = 1088, kH = 672, kTiles = 10000, kTile = 16;

// State shared by both benchmarks. A null renderer marks a missing GL context, and both benchmarks
// test for it before any GL call. The context is declared first so that it is destroyed last,
// after the renderer.
struct Scene {
  std::unique_ptr<GLContext> context;
  std::unique_ptr<Renderer> renderer;
  BitmapDataPtr sheetImage;
  TilesheetPtr sheet;
  std::vector<double> data;  // x, y, id
  GLuint fbo = 0, tex = 0;

  Scene() {
    context = GLContext::createHidden(kW, kH);
    if (!context->available()) return;
    renderer = std::make_unique<Renderer>();
    sheetImage = BitmapData::create(256, 256, true, 0);
    // Opaque ARGB pixels with red from x, green from y and blue from x ^ y: (3, 5) gives
    // 0xFF030506.
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) sheetImage->setPixel32(x, y, 0xFF000000u | (x << 16) | (y << 8) | ((x ^ y) & 0xFF));
    sheet = Tilesheet::create(sheetImage);
    // Tiles are added row by row, so tile 18 is at (32, 16). The hand-written loop works out its
    // texture coordinates from the same layout.
    for (int i = 0; i < 256; ++i) sheet->addTileRect({double(i % 16 * kTile), double(i / 16 * kTile), kTile, kTile});
    // The fixed seed gives the same tiles in every run.
    std::mt19937 rng(7);
    for (int i = 0; i < kTiles; ++i) {
      // x is at most 1071 and y at most 655, so each tile lies wholly inside the 1088 x 672
      // target.
      data.push_back(rng() % (kW - kTile));
      data.push_back(rng() % (kH - kTile));
      data.push_back(rng() % 256);
    }
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kW, kH, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
  }
};

Scene& scene() {
  // Built on the first call, so the GL context is created when a benchmark runs and not during
  // static initialization.
  static Scene s;
  return s;
}

void BM_DrawTilesThroughRenderer(benchmark::State& st) {
  Scene& s = scene();
  if (!s.renderer) {
    st.SkipWithError("no GL context");
    return;
  }
  auto stage = Stage::create(kW, kH);
  auto sprite = Sprite::create();
  stage->addChild(sprite);
  glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
  for (auto _ : st) {
    // The tiles are recorded again in each iteration, so the time covers recording as well as
    // rendering.
    sprite->graphics().clear();
    s.sheet->drawTiles(sprite->graphics(), s.data, false, 0);
    s.renderer->renderStage(*stage, kW, kH);
    // Waits until GL has finished drawing; otherwise the time could cover little more than queuing
    // the commands.
    glFinish();
  }
  st.counters["drawCalls"] = s.renderer->stats().drawCalls;
}
BENCHMARK(BM_DrawTilesThroughRenderer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_HandWrittenGLLoop(benchmark::State& st) {
  Scene& s = scene();
  if (!s.renderer) {
    st.SkipWithError("no GL context");
    return;
  }
  // s is 2 / size, which maps pixels to clip space with y pointing down: x = 0 gives -1, x = 544
  // gives 0, and y = 0 gives the top edge, 1.
  const char* vsrc = "#version 120\nattribute vec2 p; attribute vec2 t; varying vec2 v; uniform vec2 s;\n"
                     "void main(){ v = t; gl_Position = vec4(p.x * s.x - 1.0, 1.0 - p.y * s.y, 0.0, 1.0); }\n";
  const char* fsrc = "#version 120\nuniform sampler2D tex; varying vec2 v;\n"
                     "void main(){ gl_FragColor = texture2D(tex, v); }\n";
  GLuint vs = glCreateShader(GL_VERTEX_SHADER), fs = glCreateShader(GL_FRAGMENT_SHADER);
  glShaderSource(vs, 1, &vsrc, nullptr);
  glCompileShader(vs);
  glShaderSource(fs, 1, &fsrc, nullptr);
  glCompileShader(fs);
  GLuint prog = glCreateProgram();
  glAttachShader(prog, vs);
  glAttachShader(prog, fs);
  // Attribute locations take effect at linking, so they are bound before it. They must match the 0
  // and 1 used for the vertex pointers.
  glBindAttribLocation(prog, 0, "p");
  glBindAttribLocation(prog, 1, "t");
  glLinkProgram(prog);
  // The sheet's pixels, premultiplied as the renderer keeps them.
  GLuint sheetTex;
  glGenTextures(1, &sheetTex);
  glBindTexture(GL_TEXTURE_2D, sheetTex);
  std::vector<uint32_t> rgba(256 * 256);
  for (size_t i = 0; i < rgba.size(); ++i) {
    uint32_t p = s.sheetImage->pixels()[i];
    // Swaps red and blue: 0xFF030506 becomes 0xFF060503, which a little-endian machine stores as
    // the bytes 03 05 06 FF that GL_RGBA expects.
    rgba[i] = ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16) | (p & 0xFF000000u);
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // The default minifying filter needs mipmaps. Only level 0 is uploaded, so without this the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  GLuint vbo, ibo;
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  std::vector<uint32_t> idx;
  // Two triangles per quad, sharing the corners 0 and 2: quad 1 uses 4, 5, 6 and 4, 6, 7. The
  // indices never change, so they are uploaded once, outside the timed loop.
  for (uint32_t q = 0; q < kTiles; ++q) idx.insert(idx.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * 4, idx.data(), GL_STATIC_DRAW);
  // Four corners of x, y, u, v make 16 floats per tile.
  std::vector<float> verts(kTiles * 16);
  glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
  glViewport(0, 0, kW, kH);
  glUseProgram(prog);
  // Uniforms are set on the program in use, so glUseProgram comes first.
  glUniform2f(glGetUniformLocation(prog, "s"), 2.0f / kW, 2.0f / kH);
  glUniform1i(glGetUniformLocation(prog, "tex"), 0);
  glEnable(GL_BLEND);
  // With premultiplied colours the source is added as it is and only the destination is scaled.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_SCISSOR_TEST);
  for (auto _ : st) {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    float* v = verts.data();
    for (int i = 0; i < kTiles; ++i) {
      float x = float(s.data[i * 3]), y = float(s.data[i * 3 + 1]);
      int id = int(s.data[i * 3 + 2]);
      // Tile 18 is column 2, row 1, so u runs from 0.125 to 0.1875 and v from 0.0625 to 0.125.
      float u0 = (id % 16) / 16.0f, v0 = (id / 16) / 16.0f, u1 = u0 + 1 / 16.0f, v1 = v0 + 1 / 16.0f;
      float q[16] = {x, y, u0, v0, x + kTile, y, u1, v0, x + kTile, y + kTile, u1, v1, x, y + kTile, u0, v1};
      std::copy(q, q + 16, v);
      v += 16;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, verts.size() * 4, verts.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    // The context is shared with the renderer, and this shader reads only attributes 0 and 1.
    glDisableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<void*>(0));
    // The offset of 8 bytes skips x and y. Both pointers refer to the buffer bound at this moment,
    // so vbo is bound before them.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<void*>(8));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sheetTex);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glDrawElements(GL_TRIANGLES, kTiles * 6, GL_UNSIGNED_INT, nullptr);
    glFinish();
  }
  // A program still in use would only be marked for deletion.
  glUseProgram(0);
  glDeleteProgram(prog);
  glDeleteShader(vs);
  glDeleteShader(fs);
  glDeleteBuffers(1, &vbo);
  glDeleteBuffers(1, &ibo);
  glDeleteTextures(1, &sheetTex);
}
BENCHMARK(BM_HandWrittenGLLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
