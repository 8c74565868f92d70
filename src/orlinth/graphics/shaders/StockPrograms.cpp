// The fragment programs of the stock shaders (GLSL 1.10/1.20, no version line, so they link with the default
// vertex program). Each reads the captured picture from uImage0 at vTexCoord (v = 0 at the bottom).
#include "orlinth/graphics/shaders/StockShaders.h"

namespace orlinth::stock {

#define FD_PASS_HEADER "varying vec2 vTexCoord;\nuniform sampler2D uImage0;\n"
#define FD_MEDIUMP "#ifdef GL_ES\nprecision mediump float;\n#endif\n"

const char* const tint = FD_PASS_HEADER R"(
uniform float amount;
uniform float red;
uniform float green;
uniform float blue;
vec3 mix3(vec3 a, vec3 b, float k) { return a * (1.0 - k) + b * k; }
void main() {
  vec3 c = texture2D(uImage0, vTexCoord).rgb;
  gl_FragColor = vec4(mix3(c, vec3(red, green, blue), amount), 1.0);
}
)";

// The vertical neighbours sit 1 / width apart, f = height / width of a row: read between rows, they are
// c + f x (row - c), so c - neighbour = f x (c - row). The rows themselves are read, at whole-pixel offsets.
const char* const sharpen = FD_PASS_HEADER R"(
uniform vec2 uResolution;
uniform float amount;
void main() {
  vec2 s = 1.0 / uResolution;
  float f = uResolution.y / uResolution.x;
  vec4 c = texture2D(uImage0, vTexCoord);
  vec4 edges = (c - texture2D(uImage0, vTexCoord + vec2(s.x, 0.0))) + (c - texture2D(uImage0, vTexCoord - vec2(s.x, 0.0))) +
               f * ((c - texture2D(uImage0, vTexCoord + vec2(0.0, s.y))) + (c - texture2D(uImage0, vTexCoord - vec2(0.0, s.y))));
  vec4 sum = c + amount * edges;
  gl_FragColor = vec4(sum.rgb, 1.0);
}
)";

const char* const sepia = FD_MEDIUMP FD_PASS_HEADER R"(
void main() {
  vec4 c = texture2D(uImage0, vTexCoord);
  gl_FragColor = vec4(0.393 * c.r + 0.769 * c.g + 0.189 * c.b,
                      0.349 * c.r + 0.686 * c.g + 0.168 * c.b,
                      0.272 * c.r + 0.534 * c.g + 0.131 * c.b, c.a);
}
)";

const char* const scanline = FD_MEDIUMP FD_PASS_HEADER R"(
uniform vec2 uResolution;
uniform float scale;
void main() {
  float band = floor(vTexCoord.y * uResolution.y / scale);
  if (mod(band, 2.0) == 0.0) gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
  else gl_FragColor = texture2D(uImage0, vTexCoord);
}
)";

const char* const invert = FD_MEDIUMP FD_PASS_HEADER R"(
void main() {
  vec4 c = texture2D(uImage0, vTexCoord);
  gl_FragColor = vec4(1.0 - c.r, 1.0 - c.g, 1.0 - c.b, c.a);
}
)";

const char* const hue = FD_PASS_HEADER R"(
uniform float hue;
void main() {
  mat3 toYiq = mat3(0.299, 0.587, 0.114, 0.595716, -0.274453, -0.321263, 0.211456, -0.522591, 0.311135);
  mat3 toRgb = mat3(1.0, 0.9563, 0.6210, 1.0, -0.2721, -0.6474, 1.0, -1.1070, 1.7046);
  vec3 y = toYiq * texture2D(uImage0, vTexCoord).rgb;
  float h = atan(y.z, y.y) + hue;
  float chroma = sqrt(y.y * y.y + y.z * y.z);
  y = vec3(y.x, chroma * cos(h), chroma * sin(h));
  gl_FragColor = vec4(toRgb * y, 1.0);
}
)";

const char* const grayscale = FD_MEDIUMP FD_PASS_HEADER R"(
void main() {
  vec4 c = texture2D(uImage0, vTexCoord);
  float y = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
  gl_FragColor = vec4(y, y, y, 1.0);
}
)";

const char* const grain = FD_PASS_HEADER R"(
uniform vec2 uResolution;
uniform float uTime;
uniform float grainamount;
uniform float colored;
uniform float coloramount;
uniform float grainsize;
uniform float lumamount;

vec4 rnm(vec2 p) {
  float n = sin(dot(p + vec2(uTime, uTime), vec2(12.9898, 78.233))) * 43758.5453;
  return vec4(fract(n), fract(n * 1.2154), fract(n * 1.3453), fract(n * 1.3647)) * 2.0 - 1.0;
}

float fade(float x) { return x * x * x * (x * (x * 6.0 - 15.0) + 10.0); }

float corner(float perm, float z, vec3 d) { return dot(rnm(vec2(perm, z)).rgb * 4.0 - 1.0, d); }

float pnoise(vec3 p) {
  float u = 1.0 / 256.0;
  vec3 i = u * floor(p) + 0.5 / 256.0;
  vec3 d = fract(p);
  float p00 = rnm(i.xy).a;
  float p10 = rnm(i.xy + vec2(u, 0.0)).a;
  float p01 = rnm(i.xy + vec2(0.0, u)).a;
  float p11 = rnm(i.xy + vec2(u, u)).a;
  float n000 = corner(p00, i.z, d);
  float n001 = corner(p00, i.z + u, d - vec3(0.0, 0.0, 1.0));
  float n100 = corner(p10, i.z, d - vec3(1.0, 0.0, 0.0));
  float n101 = corner(p10, i.z + u, d - vec3(1.0, 0.0, 1.0));
  float n010 = corner(p01, i.z, d - vec3(0.0, 1.0, 0.0));
  float n011 = corner(p01, i.z + u, d - vec3(0.0, 1.0, 1.0));
  float n110 = corner(p11, i.z, d - vec3(1.0, 1.0, 0.0));
  float n111 = corner(p11, i.z + u, d - vec3(1.0, 1.0, 1.0));
  vec4 nx = mix(vec4(n000, n001, n010, n011), vec4(n100, n101, n110, n111), fade(d.x));
  vec2 nxy = mix(nx.xy, nx.zw, fade(d.y));
  return mix(nxy.x, nxy.y, fade(d.z));
}

vec2 rot(vec2 q, float angle) {
  float aspect = uResolution.x / uResolution.y;
  float x = (2.0 * q.x - 1.0) * aspect;
  float y = 2.0 * q.y - 1.0;
  float rx = x * cos(angle) - y * sin(angle);
  float ry = y * cos(angle) + x * sin(angle);
  return vec2((rx / aspect) * 0.5 + 0.5, ry * 0.5 + 0.5);
}

void main() {
  vec2 k = vec2(uResolution.x / grainsize, uResolution.y / grainsize);
  float n = pnoise(vec3(rot(vTexCoord, uTime + 1.425) * k, 0.0));
  vec3 noise = vec3(n);
  if (colored == 1.0) {
    noise.g = mix(n, pnoise(vec3(rot(vTexCoord, uTime + 3.892) * k, 1.0)), coloramount);
    noise.b = mix(n, pnoise(vec3(rot(vTexCoord, uTime + 5.835) * k, 2.0)), coloramount);
  }
  vec3 c = texture2D(uImage0, vTexCoord).rgb;
  float L = lumamount * (0.299 * c.r + 0.587 * c.g + 0.114 * c.b);
  float s = clamp((L - 0.2) / (0.0 - 0.2), 0.0, 1.0);
  float lum = s * s * (3.0 - 2.0 * s) + L;
  noise = noise * (1.0 - lum * lum * lum * lum);
  gl_FragColor = vec4(c + noise * grainamount, 1.0);
}
)";

const char* const csb = FD_PASS_HEADER R"(
uniform float contrast;
uniform float brightness;
uniform float saturation;
vec3 mix3(vec3 a, vec3 b, float k) { return a * (1.0 - k) + b * k; }
void main() {
  vec3 b = texture2D(uImage0, vTexCoord).rgb * brightness;
  float i = dot(b, vec3(0.2125, 0.7154, 0.0721));
  vec3 s = mix3(vec3(i), b, saturation);
  gl_FragColor = vec4(mix3(vec3(0.5), s, contrast), 1.0);
}
)";

const char* const blur = FD_PASS_HEADER R"(
uniform vec2 uResolution;
uniform float radius;
uniform float dirx;
uniform float diry;
void main() {
  vec2 d = vec2(dirx, diry) * (radius / uResolution.x);
  vec4 sum = texture2D(uImage0, vTexCoord) * 0.2270270270;
  sum += (texture2D(uImage0, vTexCoord - d) + texture2D(uImage0, vTexCoord + d)) * 0.1945945946;
  sum += (texture2D(uImage0, vTexCoord - 2.0 * d) + texture2D(uImage0, vTexCoord + 2.0 * d)) * 0.1216216216;
  sum += (texture2D(uImage0, vTexCoord - 3.0 * d) + texture2D(uImage0, vTexCoord + 3.0 * d)) * 0.0540540541;
  sum += (texture2D(uImage0, vTexCoord - 4.0 * d) + texture2D(uImage0, vTexCoord + 4.0 * d)) * 0.0162162162;
  gl_FragColor = vec4(sum.rgb, 1.0);
}
)";

const char* const bloom = FD_PASS_HEADER R"(
uniform float currPixelWeight;
uniform float neighborPixelWeight;
uniform float sampleX;
uniform float sampleY;
uniform float lowThreshold;
uniform float mediumThreshold;
uniform float lowMultiplier;
uniform float mediumMultiplier;
uniform float highMultiplier;
void main() {
  vec4 o = texture2D(uImage0, vTexCoord);
  vec4 sum = vec4(0.0);
  int nx = int(sampleX);
  int ny = int(sampleY);
  for (int i = -nx; i < nx; i++)
    for (int j = -ny; j < ny; j++)
      sum += texture2D(uImage0, vTexCoord + vec2(float(j), float(i)) * neighborPixelWeight) * currPixelWeight;
  if (o.r < lowThreshold) gl_FragColor = sum * sum * lowMultiplier + o;
  else if (o.r < mediumThreshold) gl_FragColor = sum * sum * mediumMultiplier + o;
  else gl_FragColor = sum * sum * highMultiplier + o;
}
)";

// The same bloom in two steps, at the pass's size. A linear read is a weight along x times one along y, and the
// edges clamp along each axis on its own, so the sum over the rectangle of taps is a sum along x of sums along y:
// the columns step adds the 2 x sampleX taps along y into a float picture, and the last step adds 2 x sampleY taps
// of that picture along x and applies the thresholds to the original. The steps make each linear read of the
// one-program bloom out of the two pixels it lies between, read unfiltered (cheaper than a filtered read on a
// software rasteriser) and mixed by the distance from the first one's centre, the nearer edge pixel standing in
// beyond an edge: 4 x (sampleX + sampleY) + 1 unfiltered reads in place of 4 x sampleX x sampleY + 1 filtered ones,
// fewer where the columns step makes several rows a fragment (bloomColumnsInRows).
const char* const bloomColumns = FD_PASS_HEADER R"(
uniform vec2 uPictureSize;
uniform float neighborPixelWeight;
uniform float sampleX;
void main() {
  vec4 sum = vec4(0.0);
  int nx = int(sampleX);
  for (int i = -nx; i < nx; i++) {
    float y = (vTexCoord.y + float(i) * neighborPixelWeight) * uPictureSize.y - 0.5;
    float y0 = floor(y);
    vec4 below = texture2D(uImage0, vec2(vTexCoord.x, (y0 + 0.5) / uPictureSize.y));
    vec4 above = texture2D(uImage0, vec2(vTexCoord.x, (y0 + 1.5) / uPictureSize.y));
    sum += mix(below, above, y - y0);
  }
  gl_FragColor = sum;
}
)";

// The last step: the sums along x of the columns' sums read through sumsAt(x) (x a texture coordinate at a pixel
// centre, on this fragment's row), and the thresholds. sampleX and sampleY are read here too, so that they stay
// parameters of the pass whatever the counts in the programs are: an empty rectangle (fewer than one tap either
// way) adds nothing.
const char* const bloomRowsAddMain = R"(
uniform float currPixelWeight;
uniform float neighborPixelWeight;
uniform float sampleX;
uniform float sampleY;
uniform float lowThreshold;
uniform float mediumThreshold;
uniform float lowMultiplier;
uniform float mediumMultiplier;
uniform float highMultiplier;
void main() {
  vec4 o = texture2D(uImage0, vTexCoord);
  vec4 sum = vec4(0.0);
  int ny = int(sampleY);
  for (int j = -ny; j < ny; j++) {
    float x = (vTexCoord.x + float(j) * neighborPixelWeight) * uPictureSize.x - 0.5;
    float x0 = floor(x);
    sum += mix(sumsAt((x0 + 0.5) / uPictureSize.x), sumsAt((x0 + 1.5) / uPictureSize.x), x - x0);
  }
  sum *= sampleX < 1.0 || sampleY < 1.0 ? 0.0 : currPixelWeight;
  if (o.r < lowThreshold) gl_FragColor = sum * sum * lowMultiplier + o;
  else if (o.r < mediumThreshold) gl_FragColor = sum * sum * mediumMultiplier + o;
  else gl_FragColor = sum * sum * highMultiplier + o;
}
)";

namespace {

// `int nx = int(sampleX);` (or ny) becomes the literal count, so that the compiler unrolls the loop; 0 keeps it.
std::string withCount(std::string s, const std::string& name, const std::string& parameter, int count) {
  const std::string loop = "int " + name + " = int(" + parameter + ");";
  if (count > 0) s.replace(s.find(loop), loop.size(), "const int " + name + " = " + std::to_string(count) + ";");
  return s;
}

}  // namespace

std::string bloomColumnsFor(int count) { return withCount(bloomColumns, "nx", "sampleX", count); }

std::string bloomRowsAddFor(int count) {
  return withCount(std::string(FD_PASS_HEADER) +
                       "uniform sampler2D uImage1;\nuniform vec2 uPictureSize;\n"
                       "vec4 sumsAt(float x) { return texture2D(uImage1, vec2(x, vTexCoord.y)); }\n" +
                       bloomRowsAddMain,
                   "ny", "sampleY", count);
}

// The fragment makes the sums of rows r0 to r0 + rows - 1 of the pass's picture (r0: rows times its row in the
// step's picture). Each sum is the kernel (fdKernel: the weights of the taps by row, from row fdFirstRow around the
// sum's own row) times the rows around it; the rows the fragment's sums share are read once: kernel + rows - 1
// reads for `rows` sums, where one sum alone takes two reads a tap.
std::string bloomColumnsInRows(int rows, int kernel) {
  std::string s = std::string(FD_PASS_HEADER) + "uniform vec2 uPictureSize;\nuniform float fdFirstRow;\n" +
                  "uniform float fdKernel[" + std::to_string(kernel) + "];\nvoid main() {\n" +
                  "  float top = floor(gl_FragCoord.y) * " + std::to_string(rows) + ".0 + fdFirstRow + 0.5;\n" +
                  "  vec4 t;\n";
  for (int m = 0; m < rows; ++m) s += "  vec4 s" + std::to_string(m) + " = vec4(0.0);\n";
  for (int w = 0; w < kernel + rows - 1; ++w) {
    s += "  t = texture2D(uImage0, vec2(vTexCoord.x, (top + " + std::to_string(w) + ".0) / uPictureSize.y));\n";
    for (int m = 0; m < rows; ++m)
      if (w - m >= 0 && w - m < kernel)
        s += "  s" + std::to_string(m) + " += t * fdKernel[" + std::to_string(w - m) + "];\n";
  }
  for (int m = 0; m < rows; ++m) s += "  gl_FragData[" + std::to_string(m) + "] = s" + std::to_string(m) + ";\n";
  return s + "}\n";
}

std::string bloomRowsAddLayered(int rows, int count) {
  const std::string n = std::to_string(rows) + ".0";
  return withCount("#extension GL_EXT_texture_array : require\n" + std::string(FD_PASS_HEADER) +
                       "uniform sampler2DArray uImage1;\nuniform vec2 uPictureSize;\n"
                       "vec4 sumsAt(float x) {\n"
                       "  float row = floor(vTexCoord.y * uPictureSize.y);\n"
                       "  float group = floor(row / " + n + ");\n"
                       "  return texture2DArray(uImage1, vec3(x, (group + 0.5) / ceil(uPictureSize.y / " + n +
                       "), row - group * " + n + "));\n"
                       "}\n" +
                       bloomRowsAddMain,
                   "ny", "sampleY", count);
}

#undef FD_PASS_HEADER
#undef FD_MEDIUMP

}  // namespace orlinth::stock
