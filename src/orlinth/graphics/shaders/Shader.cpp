/*
 * Builds one GL program in the constructor, where each failure returns early and only a successful
 * link sets linked_, so the lookups and bind depend on that outcome.
 */
#include "orlinth/graphics/shaders/Shader.h"

#include "runtime/Trace.h"

namespace orlinth {

using platform::GL;

Shader::Shader(const std::vector<Source>& sources, bool traceFailures) {
  if (!GL::isAvailable()) return;  // headless: nothing to build
  program = GL::createProgram();
  for (const auto& s : sources) {
    platform::GLShader shader = compile(s.src, s.fragment ? GL::FRAGMENT_SHADER : GL::VERTEX_SHADER, traceFailures);
    // The program object already exists here, so program is nonzero though unlinked; the
    // destructor still releases it.
    if (!shader) return;
    GL::attachShader(program, shader);
    // GL only flags an attached shader for deletion and frees it once the program goes.
    GL::deleteShader(shader);  // the program keeps it
  }
  GL::linkProgram(program);
  if (GL::getProgramParameter(program, GL::LINK_STATUS) == 0) {
    if (!traceFailures) return;
    rt::trace(GL::getProgramInfoLog(program));
    rt::trace("VALIDATE_STATUS: " + std::to_string(GL::getProgramParameter(program, GL::VALIDATE_STATUS)));
    rt::trace("ERROR: " + std::to_string(GL::getError()));
    return;
  }
  linked_ = true;
}

Shader::~Shader() { GL::deleteProgram(program); }

platform::GLShader Shader::compile(const std::string& source, int type, bool traceFailures) {
  platform::GLShader shader = GL::createShader(type);
  GL::shaderSource(shader, source);
  GL::compileShader(shader);
  if (GL::getShaderParameter(shader, GL::COMPILE_STATUS) == 0) {
    // The log belongs to the shader object, so it is read before the delete.
    if (traceFailures) rt::trace(GL::getShaderInfoLog(shader));
    GL::deleteShader(shader);
    return 0;
  }
  return shader;
}

int Shader::attribute(const std::string& name) const { return GL::getAttribLocation(program, name); }

// Gives -1 for a name that is not an active uniform, including one declared but optimised away.
int Shader::uniform(const std::string& name) const { return GL::getUniformLocation(program, name); }

void Shader::bind() const { GL::useProgram(program); }

}  // namespace orlinth
