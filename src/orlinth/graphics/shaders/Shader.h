#pragma once
// Shader: one GL program built from GLSL sources, with its attribute and uniform lookups. Owns the program.
#include <string>
#include <vector>

#include "platform/gl/GL.h"

namespace orlinth {

class Shader {
public:
  struct Source {
    std::string src;
    bool fragment = true;  // false: a vertex program
  };

  // Compiles the sources in order and links them. A source that does not compile ends the build (its log is
  // traced) and leaves the program unlinked; a failed link traces the program's log, its validate status and GL's
  // error. With traceFailures false a program that does not build is not traced (for programs with a fallback).
  explicit Shader(const std::vector<Source>& sources, bool traceFailures = true);
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  // A shader object, or 0 when the source does not compile (its log is traced).
  platform::GLShader compile(const std::string& source, int type, bool traceFailures = true);
  int attribute(const std::string& name) const;
  int uniform(const std::string& name) const;
  void bind() const;
  // Whether the program compiled and linked.
  bool linked() const { return linked_; }

  platform::GLProgram program = 0;

private:
  bool linked_ = false;
};

}  // namespace orlinth
