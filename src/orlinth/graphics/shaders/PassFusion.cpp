/*
 * Joins two fragment programs as text: the second's reads of its picture become calls to a
 * function that runs the first program at the coordinate asked for. fuseSources strips comments,
 * refuses pairs it cannot express, takes out the declarations that would clash, rewrites the
 * reads, renames what both programs use and puts the pieces together in an order GLSL accepts. The
 * helpers above it scan characters and tokens without parsing the grammar, so a construct they do
 * not recognise leads to a refusal or stays as it was. The only state kept between calls is the
 * constant word list.
 */
#include "orlinth/graphics/shaders/PassFusion.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace orlinth {

namespace {

// GLSL 1.20's words and built-in functions: never renamed.
const std::set<std::string>& glslWords() {
  // Directive words are listed because mapNames walks preprocessor lines too: without them an
  // #ifdef in both programs would become #fdFirst_ifdef. main and vTexCoord are here because
  // fuseSources gives them names of its own.
  static const std::set<std::string> words = {
      "attribute", "const", "uniform", "varying", "centroid", "invariant", "break", "continue", "do", "for", "while",
      "if", "else", "in", "out", "inout", "float", "int", "void", "bool", "true", "false", "discard", "return",
      "mat2", "mat3", "mat4", "mat2x2", "mat2x3", "mat2x4", "mat3x2", "mat3x3", "mat3x4", "mat4x2", "mat4x3",
      "mat4x4", "vec2", "vec3", "vec4", "ivec2", "ivec3", "ivec4", "bvec2", "bvec3", "bvec4", "sampler1D",
      "sampler2D", "sampler3D", "samplerCube", "sampler1DShadow", "sampler2DShadow", "struct", "precision", "lowp",
      "mediump", "highp", "defined", "radians", "degrees", "sin", "cos", "tan", "asin", "acos", "atan", "pow", "exp",
      "log", "exp2", "log2", "sqrt", "inversesqrt", "abs", "sign", "floor", "ceil", "fract", "mod", "min", "max",
      "clamp", "mix", "step", "smoothstep", "length", "distance", "dot", "cross", "normalize", "faceforward",
      "reflect", "refract", "matrixCompMult", "outerProduct", "transpose", "lessThan", "lessThanEqual",
      "greaterThan", "greaterThanEqual", "equal", "notEqual", "any", "all", "not", "texture1D", "texture1DProj",
      "texture1DLod", "texture1DProjLod", "texture2D", "texture2DProj", "texture2DLod", "texture2DProjLod",
      "texture3D", "texture3DProj", "texture3DLod", "texture3DProjLod", "textureCube", "textureCubeLod", "shadow1D",
      "shadow2D", "shadow1DProj", "shadow2DProj", "noise1", "noise2", "noise3", "noise4", "ifdef", "ifndef",
      "endif", "elif", "define", "undef", "main", "vTexCoord"};
  return words;
}

std::string withoutComments(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    if (s.compare(i, 2, "//") == 0) {
      // Stops at the newline instead of passing it, so a directive on the next line still starts
      // its own line.
      i = s.find('\n', i);
      if (i == std::string::npos) i = s.size();
      out += ' ';
    } else if (s.compare(i, 2, "/*") == 0) {
      const size_t end = s.find("*/", i + 2);
      i = end == std::string::npos ? s.size() : end + 2;
      out += ' ';
    } else {
      out += s[i++];
    }
  }
  return out;
}

// The cast matters: passing a negative char to the cctype functions is undefined.
bool identifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool identifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The text with each name (not a field or swizzle after '.', not part of a number) given to `rename`, which
// returns what stands in its place.
template <typename Rename>
std::string mapNames(const std::string& s, Rename rename) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  // The last character that was not blank, with '0' standing for a number and 'a' for a name.
  // Blanks do not change it, so the x in "v . x" still counts as a field.
  char lastSignificant = 0;
  while (i < s.size()) {
    const char c = s[i];
    // Numbers are copied whole, so the e of 1e-3 or the f of 2.0f is not taken for a name. A dot
    // starts a number only when a digit follows, as in .5.
    if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
      size_t j = i;
      while (j < s.size() && (identifierChar(s[j]) || s[j] == '.' ||
                              ((s[j] == '+' || s[j] == '-') && (s[j - 1] == 'e' || s[j - 1] == 'E'))))
        ++j;
      out.append(s, i, j - i);
      lastSignificant = '0';
      i = j;
    } else if (identifierStart(c)) {
      size_t j = i;
      while (j < s.size() && identifierChar(s[j])) ++j;
      const std::string name = s.substr(i, j - i);
      out += lastSignificant == '.' ? name : rename(name);
      lastSignificant = 'a';
      i = j;
    } else {
      out += c;
      if (!std::isspace(static_cast<unsigned char>(c))) lastSignificant = c;
      ++i;
    }
  }
  return out;
}

// Uses mapNames for its walk alone and drops the text it returns. Field and swizzle names are
// therefore missing from the set.
std::set<std::string> identifiers(const std::string& s) {
  std::set<std::string> out;
  mapNames(s, [&](const std::string& name) {
    out.insert(name);
    return name;
  });
  return out;
}

// Preprocessor lines other than the GL_ES guard of a precision statement.
bool hasOwnDirectives(const std::string& s) {
  // Expects text without comments. Any directive outside the three accepted prefixes, such as
  // #define or #version, makes the answer true.
  std::istringstream lines(s);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') continue;
    const std::string rest = line.substr(at);
    if (rest.rfind("#ifdef GL_ES", 0) != 0 && rest.rfind("#endif", 0) != 0 && rest.rfind("#else", 0) != 0)
      return true;
  }
  return false;
}

// The text's tokens: names and numbers whole, every other character that is not blank on its own.
struct Token {
  std::string text;
  // Offsets into the scanned string, end exclusive; they go stale once that string is edited.
  size_t begin, end;
};
std::vector<Token> tokens(const std::string& s) {
  std::vector<Token> out;
  for (size_t i = 0; i < s.size();) {
    if (std::isspace(static_cast<unsigned char>(s[i]))) {
      ++i;
      continue;
    }
    // A dot is a token of its own, so 0.5 gives "0", "." and "5". The callers here match only
    // words and punctuation.
    size_t j = i + 1;
    if (identifierChar(s[i]))
      while (j < s.size() && identifierChar(s[j])) ++j;
    out.push_back({s.substr(i, j - i), i, j});
    i = j;
  }
  return out;
}

bool isPrecision(const std::string& w) { return w == "lowp" || w == "mediump" || w == "highp"; }

// The spans of every "<storage> [precision] <type> <name> ;" declaration.
std::vector<std::pair<size_t, size_t>> declarations(const std::string& s, const char* storage, const char* type,
                                                    const char* name) {
  const std::vector<Token> t = tokens(s);
  std::vector<std::pair<size_t, size_t>> out;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].text != storage) continue;
    size_t k = i + 1;
    if (k < t.size() && isPrecision(t[k].text)) ++k;
    // The semicolon must follow the name directly, so a list such as "varying vec2 vTexCoord,
    // other;" does not match.
    if (k + 2 < t.size() && t[k].text == type && t[k + 1].text == name && t[k + 2].text == ";")
      out.emplace_back(t[i].begin, t[k + 2].end);
  }
  return out;
}

// Blanks out the only such declaration (none, or more than one: false).
bool removeOnlyDeclaration(std::string& s, const char* storage, const char* type, const char* name) {
  const auto spans = declarations(s, storage, type, name);
  if (spans.size() != 1) return false;
  // The space keeps the neighbouring words apart. On false the text is left untouched.
  s = s.substr(0, spans[0].first) + " " + s.substr(spans[0].second);
  return true;
}

// Every "texture2D ( uImage0 ," becomes "fdInput(".
std::string withInputReads(const std::string& s) {
  const std::vector<Token> t = tokens(s);
  std::string out;
  // End of the source text already dealt with; everything from here to the next match is copied as
  // it stands.
  size_t copied = 0;
  for (size_t i = 0; i + 3 < t.size(); ++i) {
    if (t[i].text != "texture2D" || t[i + 1].text != "(" || t[i + 2].text != "uImage0" || t[i + 3].text != ",")
      continue;
    out.append(s, copied, t[i].begin - copied);
    out += "fdInput(";
    copied = t[i + 3].end;
    // Skips only the matched tokens, so a read nested inside the coordinate argument is rewritten
    // as well. The closing parenthesis stays and closes the fdInput call.
    i += 3;
  }
  out.append(s, copied, std::string::npos);
  return out;
}

}  // namespace

std::optional<FusedSource> fuseSources(const std::string& firstText, const std::string& secondText) {
  std::string first = withoutComments(firstText), second = withoutComments(secondText);
  if (hasOwnDirectives(first) || hasOwnDirectives(second)) return std::nullopt;
  const std::set<std::string> firstWords = identifiers(first);
  // Reads that tell where the pixel lies other than by vTexCoord, or that end it.
  for (const char* word : {"gl_FragCoord", "gl_FrontFacing", "gl_PointCoord", "gl_FragData", "discard", "dFdx",
                           "dFdy", "fwidth", "uImage1", "fdInput", "fdPictureSize"})
    if (firstWords.count(word)) return std::nullopt;
  if (!firstWords.count("gl_FragColor") || !firstWords.count("main")) return std::nullopt;

  // The first program's coordinate becomes a plain global that fdInput sets, so its varying has to
  // go.
  if (!removeOnlyDeclaration(first, "varying", "vec2", "vTexCoord")) return std::nullopt;
  // The result is ignored because the second program need not use the coordinate; the joined text
  // declares the varying itself.
  removeOnlyDeclaration(second, "varying", "vec2", "vTexCoord");
  if (!removeOnlyDeclaration(second, "uniform", "sampler2D", "uImage0")) return std::nullopt;
  second = withInputReads(second);
  // Taken after the rewrite, so a uImage0 still present is used in some other way, such as being
  // passed to a function, and the pair is refused below.
  const std::set<std::string> secondWords = identifiers(second);
  for (const char* word : {"uImage0", "uImage1", "gl_FragData", "fdFirst_main", "fdFirst_color", "fdFirst_coord"})
    if (secondWords.count(word)) return std::nullopt;
  if (!secondWords.count("fdInput")) return std::nullopt;  // it reads no picture: nothing to fuse

  FusedSource out;
  // Only names found in both programs get the prefix. If both declare uTime, the first's becomes
  // fdFirst_uTime and the two uniforms can hold different values.
  for (const std::string& word : firstWords) {
    if (!secondWords.count(word) || glslWords().count(word)) continue;
    if (word.rfind("gl_", 0) == 0 || word.rfind("GL_", 0) == 0) continue;
    out.renamed.insert(word);
  }
  // These three are not in `renamed`, so firstName() returns them unchanged.
  first = mapNames(first, [&](const std::string& name) {
    if (name == "main") return std::string("fdFirst_main");
    if (name == "gl_FragColor") return std::string("fdFirst_color");
    if (name == "vTexCoord") return std::string("fdFirst_coord");
    return out.renamed.count(name) ? FusedSource::firstPrefix + name : name;
  });
  // Order matters, as GLSL needs names declared before use: the globals, the first program,
  // fdInput, then the second. fdInput runs the whole first program at each call, so nine reads
  // cost nine runs. With a picture 100 pixels wide, edge.x is 0.005 and a uv.x of -0.2 becomes
  // 0.005; a channel of 0.25 becomes floor(64.25) / 255, or 64/255.
  out.fragment = std::string("varying vec2 vTexCoord;\nvec2 fdFirst_coord;\nvec4 fdFirst_color;\n") + first +
                 "\nuniform vec2 " + FusedSource::pictureSize +
                 ";\n"
                 "vec4 fdInput(vec2 uv) {\n"
                 "  vec2 edge = 0.5 / fdPictureSize;\n"
                 "  fdFirst_coord = clamp(uv, edge, 1.0 - edge);\n"
                 "  fdFirst_main();\n"
                 "  return vec4(floor(clamp(fdFirst_color.rgb, 0.0, 1.0) * 255.0 + 0.5) / 255.0, 1.0);\n"  // as stored
                 "}\n" +
                 second;
  // Nothing has compiled this text yet; fusionWith still checks that it links before drawing with
  // it.
  return out;
}

}  // namespace orlinth
