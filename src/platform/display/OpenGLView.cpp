/*
 * Ties support for GL views to whether GL is available.
 */
#include "platform/display/OpenGLView.h"

#include "platform/gl/GL.h"

namespace platform {

bool OpenGLView::isSupported() { return GL::isAvailable(); }

}  // namespace platform
