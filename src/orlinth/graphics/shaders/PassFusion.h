#pragma once
// PassFusion: one fragment program doing the work of two full-screen passes in a row, the first pass's program
// evaluated wherever the second one reads its picture. Owns nothing; it only writes GLSL text.
#include <optional>
#include <set>
#include <string>

namespace orlinth {

struct FusedSource {
  std::string fragment;
  // The first program's names that were renamed (each to firstPrefix + name), for setting its uniforms.
  std::set<std::string> renamed;
  static constexpr const char* firstPrefix = "fdFirst_";
  // The uniform that holds the size of the first pass's picture, in pixels.
  static constexpr const char* pictureSize = "fdPictureSize";
  std::string firstName(const std::string& name) const {
    return renamed.count(name) ? firstPrefix + name : name;
  }
};

// The program of `first` followed by `second`, both fragment programs written for the default vertex program, or
// none when the pair cannot be written as one: the second must read its picture only as texture2D(uImage0, ...),
// neither may read a second picture, and the first may not depend on where its pixel lies other than through
// vTexCoord (gl_FragCoord, derivatives, discard), nor use macros of its own. The first's output is clamped, rounded to 8 bits and
// made opaque as its picture would hold it; its reads outside the picture fall on the edge pixels, as the second's reads do.
std::optional<FusedSource> fuseSources(const std::string& first, const std::string& second);

}  // namespace orlinth
