#pragma once
#include <string>
#include <vector>

namespace platform {

// GL object names; 0 is "none".
using GLProgram = unsigned;
using GLShader = unsigned;
using GLFramebuffer = unsigned;
using GLRenderbuffer = unsigned;
using GLTexture = unsigned;
using GLBuffer = unsigned;
using GLUniformLocation = int;
using Float32Array = std::vector<float>;

// The GL calls that OpenGL views and post-processing passes make, with the standard constant values.
// Every call does nothing (and creation returns 0, queries return 0 or "") when no GL context is current,
// so the same code runs headless.
class GL {
public:
  // True when a GL context has been made current in this process.
  static bool isAvailable();
  static void setAvailable(bool available);
  // GL objects made through this class and not yet deleted through it (programs, shaders, framebuffers,
  // renderbuffers, textures, buffers): what a leak check compares.
  static int liveObjects();

  static constexpr int DEPTH_BUFFER_BIT = 0x00000100;
  static constexpr int STENCIL_BUFFER_BIT = 0x00000400;
  static constexpr int COLOR_BUFFER_BIT = 0x00004000;
  static constexpr int TRIANGLES = 0x0004;
  static constexpr int TRIANGLE_STRIP = 0x0005;
  static constexpr int NO_ERROR = 0;
  static constexpr int INVALID_FRAMEBUFFER_OPERATION = 0x0506;
  static constexpr int FLOAT = 0x1406;
  static constexpr int UNSIGNED_BYTE = 0x1401;
  static constexpr int RGB = 0x1907;
  static constexpr int RGBA = 0x1908;
  static constexpr int TEXTURE_2D = 0x0DE1;
  static constexpr int TEXTURE_2D_ARRAY = 0x8C1A;
  static constexpr int TEXTURE0 = 0x84C0;
  static constexpr int TEXTURE_MAG_FILTER = 0x2800;
  static constexpr int TEXTURE_MIN_FILTER = 0x2801;
  static constexpr int TEXTURE_WRAP_S = 0x2802;
  static constexpr int TEXTURE_WRAP_T = 0x2803;
  static constexpr int NEAREST = 0x2600;
  static constexpr int LINEAR = 0x2601;
  static constexpr int CLAMP_TO_EDGE = 0x812F;
  static constexpr int REPEAT = 0x2901;
  static constexpr int ARRAY_BUFFER = 0x8892;
  static constexpr int ELEMENT_ARRAY_BUFFER = 0x8893;
  static constexpr int STATIC_DRAW = 0x88E4;
  static constexpr int DYNAMIC_DRAW = 0x88E8;
  static constexpr int STREAM_DRAW = 0x88E0;
  static constexpr int FRAGMENT_SHADER = 0x8B30;
  static constexpr int VERTEX_SHADER = 0x8B31;
  static constexpr int COMPILE_STATUS = 0x8B81;
  static constexpr int LINK_STATUS = 0x8B82;
  static constexpr int VALIDATE_STATUS = 0x8B83;
  static constexpr int FRAMEBUFFER = 0x8D40;
  static constexpr int RENDERBUFFER = 0x8D41;
  static constexpr int COLOR_ATTACHMENT0 = 0x8CE0;
  static constexpr int DEPTH_ATTACHMENT = 0x8D00;
  static constexpr int DEPTH_COMPONENT16 = 0x81A5;
  static constexpr int FRAMEBUFFER_COMPLETE = 0x8CD5;
  static constexpr int FRAMEBUFFER_INCOMPLETE_ATTACHMENT = 0x8CD6;
  static constexpr int FRAMEBUFFER_UNSUPPORTED = 0x8CDD;
  static constexpr int FRAMEBUFFER_BINDING = 0x8CA6;
  static constexpr int BLEND = 0x0BE2;
  static constexpr int DEPTH_TEST = 0x0B71;
  static constexpr int SCISSOR_TEST = 0x0C11;

  static GLProgram createProgram();
  static void deleteProgram(GLProgram p);
  static GLShader createShader(int type);
  static void deleteShader(GLShader s);
  static void shaderSource(GLShader s, const std::string& source);
  static void compileShader(GLShader s);
  static int getShaderParameter(GLShader s, int pname);
  static std::string getShaderInfoLog(GLShader s);
  static void attachShader(GLProgram p, GLShader s);
  static void linkProgram(GLProgram p);
  static void validateProgram(GLProgram p);
  static int getProgramParameter(GLProgram p, int pname);
  static std::string getProgramInfoLog(GLProgram p);
  static void useProgram(GLProgram p);
  static GLUniformLocation getUniformLocation(GLProgram p, const std::string& name);
  static int getAttribLocation(GLProgram p, const std::string& name);
  static void uniform1i(GLUniformLocation loc, int v);
  static void uniform1f(GLUniformLocation loc, float v);
  static void uniform2f(GLUniformLocation loc, float x, float y);
  static void uniform3f(GLUniformLocation loc, float x, float y, float z);
  static void uniform4f(GLUniformLocation loc, float x, float y, float z, float w);
  // A float array uniform, from its first element.
  static void uniform1fv(GLUniformLocation loc, const float* values, int count);

  static GLFramebuffer createFramebuffer();
  static void deleteFramebuffer(GLFramebuffer f);
  static void bindFramebuffer(int target, GLFramebuffer f);
  static int checkFramebufferStatus(int target);
  static void framebufferTexture2D(int target, int attachment, int texTarget, GLTexture t, int level);
  static void framebufferRenderbuffer(int target, int attachment, int rbTarget, GLRenderbuffer r);
  static GLFramebuffer currentFramebuffer();
  // One layer of a layered texture (a 2D array) as a colour attachment.
  static void framebufferTextureLayer(int target, int attachment, GLTexture t, int level, int layer);
  // Fragment outputs 0 to count - 1 go to colour attachments 0 to count - 1 of the bound framebuffer.
  static void drawBuffers(int count);
  // How many colour attachments a fragment program may write at once (1 headless).
  static int maxDrawBuffers();
  // What framebuffer 0, "the screen", stands for in bindFramebuffer and currentFramebuffer: the window's own
  // (0), or the picture a letterboxed window draws into first and then shows scaled.
  static void setScreenFramebuffer(GLFramebuffer f);
  static GLFramebuffer screenFramebuffer();

  static GLRenderbuffer createRenderbuffer();
  static void deleteRenderbuffer(GLRenderbuffer r);
  static void bindRenderbuffer(int target, GLRenderbuffer r);
  static void renderbufferStorage(int target, int internalFormat, int width, int height);

  static GLTexture createTexture();
  static void deleteTexture(GLTexture t);
  static void bindTexture(int target, GLTexture t);
  static void activeTexture(int unit);
  // Pixels may be null (storage only).
  static void texImage2D(int target, int level, int internalFormat, int width, int height, int border, int format,
                         int type, const void* pixels);
  // Storage of a 3D texture or a 2D array (depth: its layers); pixels may be null.
  static void texImage3D(int target, int level, int internalFormat, int width, int height, int depth, int border,
                         int format, int type, const void* pixels);
  static void texParameteri(int target, int pname, int value);
  // The size of level 0 of a 2D texture (0 x 0 headless).
  static void textureSize(GLTexture t, int& width, int& height);
  // The size of level 0 of a 2D array texture and its layers (all 0 headless).
  static void textureArraySize(GLTexture t, int& width, int& height, int& layers);

  static GLBuffer createBuffer();
  static void deleteBuffer(GLBuffer b);
  static void bindBuffer(int target, GLBuffer b);
  static void bufferData(int target, const Float32Array& data, int usage);
  static void enableVertexAttribArray(int index);
  static void disableVertexAttribArray(int index);
  static void vertexAttribPointer(int index, int size, int type, bool normalized, int stride, int offset);
  static void drawArrays(int mode, int first, int count);

  static void viewport(int x, int y, int width, int height);
  static void clearColor(float r, float g, float b, float a);
  static void clear(int mask);
  static void enable(int cap);
  static void disable(int cap);
  static int getError();
  // Rows come bottom first, as GL gives them.
  static void readPixels(int x, int y, int width, int height, int format, int type, void* pixels);
};

}  // namespace platform
