/*
 * Turns a data directory into the game's asset folder: sprite sheets, fonts, tiles, backgrounds
 * and sounds made from resources.xml, plus the data files themselves. buildAssets first checks the
 * resources on the calling thread and queues a job for each output to be made, then writes the
 * data files, and then lets runJobs spread the queue over a few threads. All output goes through
 * one shared Output, which leaves unchanged files alone and records what belongs in the manifest.
 * The manifest comes last, because it needs the records of all finished jobs. Faults in the data
 * surface as DataError and stop the build.
 */
#include "AssetBuilder.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include <pugixml.hpp>

#include "ArtPainter.h"
#include "DataParts.h"
#include "FontBaker.h"
#include "PageSheet.h"
#include "Raster.h"
#include "SoundSynth.h"

namespace fs = std::filesystem;

namespace databuild {
namespace {

// The two arrays run in parallel, indexed by the position of a scale element under desktopScales.
// Adding a scale means extending both, and the bound of 5 in scaleFoldersOf.
constexpr const char* kScaleNames[] = {"1x", "1.5x", "2x", "3x", "4x"};
constexpr double kScaleFactors[] = {1.0, 1.5, 2.0, 3.0, 4.0};

std::string readFile(const fs::path& p) {
  // Binary mode keeps the bytes exactly as they are, which copied pictures and sounds need.
  std::ifstream in(p, std::ios::binary);
  if (!in) throw DataError(p.string() + ": cannot be read");
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Leading integer as the engine reads it: optional blanks and sign, decimal or 0x hex; 0 otherwise.
long readInt(const char* text) {
  // A missing attribute given as a null pointer reads as 0, like text that holds no number.
  if (!text) return 0;
  while (*text == ' ' || *text == '\t') ++text;
  bool neg = false;
  // The increment steps past the sign whether it is plus or minus; the comparison looks at the
  // character before the step.
  if (*text == '+' || *text == '-') neg = *text++ == '-';
  int base = 10;
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text += 2;
  }
  // Reading stops at the first character that is not a digit of the base: "12px" gives 12, "0x1F"
  // gives 1 * 16 + 15 = 31, and "abc" gives 0. No error is raised, so callers that must refuse
  // such text need a check of their own.
  long v = 0;
  for (; *text; ++text) {
    int d;
    if (*text >= '0' && *text <= '9') d = *text - '0';
    else if (base == 16 && *text >= 'a' && *text <= 'f') d = *text - 'a' + 10;
    else if (base == 16 && *text >= 'A' && *text <= 'F') d = *text - 'A' + 10;
    else break;
    v = v * base + d;
  }
  return neg ? -v : v;
}

pugi::xml_document parseXml(const fs::path& p, const std::string& text) {
  pugi::xml_document doc;
  // load_buffer works on its own copy of the text, so the document may outlive the string it came
  // from.
  pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size());
  if (!r) {
    // Line of the fault, counted from the offset pugixml reports.
    long line = 1 + std::count(text.begin(), text.begin() + std::min<long>(r.offset, static_cast<long>(text.size())), '\n');
    throw DataError(p.string() + ": line " + std::to_string(line) + ": " + r.description());
  }
  if (!doc.document_element()) throw DataError(p.string() + ": holds no XML element");
  return doc;
}

// Reads a required attribute, or fails naming the file, the element and the attribute.
struct Reader {
  std::string file;
  std::string where;  // "sprite 36 animation 3"
  // A handle into the document and not a copy, so the document must outlive the Reader and the
  // pointers that text() returns.
  pugi::xml_node node;

  const char* text(const char* name) const {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) throw DataError(file + ": " + where + ": attribute \"" + name + "\" is missing");
    return a.value();
  }
  // Fails for a missing attribute but not for a malformed one, which reads as 0.
  long integer(const char* name) const { return readInt(text(name)); }
  // The fallback stands in for a missing attribute only; one that is present but not a number
  // gives 0.
  long integerOr(const char* name, long fallback) const {
    pugi::xml_attribute a = node.attribute(name);
    return a ? readInt(a.value()) : fallback;
  }
  std::string textOr(const char* name, const std::string& fallback) const {
    pugi::xml_attribute a = node.attribute(name);
    return a ? std::string(a.value()) : fallback;
  }
  // Text that is not a number is refused here too, since it reads as 0.
  long positive(const char* name) const {
    long v = integer(name);
    if (v < 1) throw DataError(file + ": " + where + ": attribute \"" + name + "\" must be 1 or more, is \"" + text(name) + "\"");
    return v;
  }
};

// A number the builder reads (blanks around it allowed), or fails naming the file, the element and the attribute.
double readNumber(const Reader& r, const char* name, const std::string& text) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  // For an empty string strtod leaves end on the closing zero, which looks like a complete parse,
  // hence the separate test. isfinite turns away "inf" and "nan", which strtod accepts. So "12 "
  // passes and "12px" does not.
  if (text.empty() || !end || *end != '\0' || !std::isfinite(v))
    throw DataError(r.file + ": " + r.where + ": attribute \"" + name + "\" must be a number, is \"" + text + "\"");
  return v;
}

// How the scene shows a scroll sprite: "at" (its top-left corner, "x,y"), "grow" (its scale about its centre) and
// "rise" (how far it moves up), all optional.
PageRequest::ScrollView scrollView(const Reader& r) {
  PageRequest::ScrollView v;
  const std::string at = r.textOr("at", "0,0");
  const size_t comma = at.find(',');
  if (comma == std::string::npos)
    throw DataError(r.file + ": " + r.where + ": attribute \"at\" must be \"x,y\", is \"" + at + "\"");
  v.x = readNumber(r, "at", at.substr(0, comma));
  // Whatever follows the first comma must be one number, so "3,4,5" fails here on "4,5".
  v.y = readNumber(r, "at", at.substr(comma + 1));
  v.grow = readNumber(r, "grow", r.textOr("grow", "1"));
  if (v.grow <= 0) throw DataError(r.file + ": " + r.where + ": attribute \"grow\" must be above 0");
  // Set only when the attribute is there, so that without it the view keeps its own default for
  // rise.
  if (r.node.attribute("rise")) v.rise = readNumber(r, "rise", r.textOr("rise", ""));
  return v;
}

// Counts commas without looking at the pieces: "100,100,50" gives 3, and an empty list 0, while a
// trailing comma adds a piece.
int countPieces(const std::string& list) {
  if (list.empty()) return 0;
  return 1 + static_cast<int>(std::count(list.begin(), list.end(), ','));
}

// Collects files and manifest records; files are written only when their bytes change.
class Output {
public:
  explicit Output(fs::path root) : root_(std::move(root)) {}

  // Jobs on several threads call this at once. The lock covers the counters and records alone, and
  // the file work runs in parallel, so two callers must never use the same relPath. The type is
  // the manifest's type for the file; an empty one keeps it out of the manifest.
  void write(const std::string& relPath, const std::string& type, const std::string& bytes) {
    fs::path p = root_ / relPath;
    bool same = false;
    {
      std::error_code ec;
      // The sizes are compared first, so a file of another length need not be read. The error_code
      // forms report a missing file without throwing.
      if (fs::exists(p, ec) && fs::file_size(p, ec) == bytes.size()) {
        std::ifstream in(p, std::ios::binary);
        std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        same = old == bytes;
      }
    }
    if (!same) {
      fs::create_directories(p.parent_path());
      // The bytes go to a neighbouring temporary file that is then renamed over the target, so an
      // interrupted write does not leave half a file under the final name. The inner block closes
      // the stream before the rename.
      fs::path tmp = p;
      tmp += ".tmp";
      {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw DataError(tmp.string() + ": cannot be written");
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw DataError(tmp.string() + ": write failed");
      }
      fs::rename(tmp, p);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    (same ? unchanged_ : written_)++;
    // The path doubles as the id, and formatManifest sorts by it.
    if (!type.empty()) entries_.push_back({relPath, relPath, type});
  }

  void write(const std::string& relPath, const std::string& type, const std::vector<uint8_t>& bytes) {
    write(relPath, type, std::string(bytes.begin(), bytes.end()));
  }

  // Read without the lock, as are the two counters below, so these calls belong after runJobs has
  // joined its threads.
  std::vector<ManifestEntry> entries() const { return entries_; }
  int written() const { return written_; }
  int unchanged() const { return unchanged_; }

private:
  fs::path root_;
  std::mutex mutex_;
  std::vector<ManifestEntry> entries_;
  int written_ = 0;
  int unchanged_ = 0;
};

// Runs the jobs on a pool and returns once all threads have ended, so jobs may hold references to
// the caller's locals. It needs at least one thread: with none, no job would run and no error
// would tell. buildAssets clamps the number for this.
void runJobs(std::vector<std::function<void()>>& jobs, int threads) {
  std::atomic<size_t> next{0};
  std::mutex errorMutex;
  std::string firstError;
  auto worker = [&] {
    for (;;) {
      // The atomic counter hands each index to a single worker, and a worker leaves when its index
      // is past the end.
      size_t i = next.fetch_add(1);
      if (i >= jobs.size()) return;
      try {
        jobs[i]();
      } catch (const std::exception& e) {
        // An exception that left a thread's function would end the whole program, so it is caught
        // here and its text kept for the caller. The first one to arrive wins.
        std::lock_guard<std::mutex> lock(errorMutex);
        if (firstError.empty()) firstError = e.what();
        // Moving the counter to the end stops the workers from taking further jobs; those already
        // running still finish.
        next = jobs.size();
      }
    }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  // Thrown on the caller's thread after the join, when no worker can touch the shared state any
  // more.
  if (!firstError.empty()) throw DataError(firstError);
}

// Gives the manifest type by extension. The comparison is case-sensitive, so ".PNG" would count as
// BINARY.
std::string kindOfDataFile(const fs::path& p) {
  std::string ext = p.extension().string();
  if (ext == ".xml" || ext == ".fnt" || ext == ".glsl" || ext == ".frag" || ext == ".vert" || ext == ".txt" ||
      ext == ".csv" || ext == ".json")
    return "TEXT";
  if (ext == ".png") return "IMAGE";
  if (ext == ".ogg") return "SOUND";
  return "BINARY";
}

int scaled(long v, double factor) { return std::max(1, static_cast<int>(std::lround(v * factor))); }

}  // namespace

std::string formatManifest(std::vector<ManifestEntry> entries) {
  // Jobs finish in a different order from run to run. Sorting by id makes the text the same each
  // time, so Output can find the manifest unchanged.
  std::sort(entries.begin(), entries.end(), [](const ManifestEntry& a, const ManifestEntry& b) { return a.id < b.id; });
  std::string out = "id\tpath\ttype\n";
  for (const auto& e : entries) out += e.id + "\t" + e.path + "\t" + e.type + "\n";
  return out;
}

std::vector<ScaleFolder> scaleFoldersOf(const std::string& gameXmlPath) {
  const std::string text = readFile(gameXmlPath);
  pugi::xml_document doc = parseXml(gameXmlPath, text);
  pugi::xml_node root = doc.document_element();
  pugi::xml_node desktop = root.child("desktopScales");
  if (!root.child("projectScales")) throw DataError(gameXmlPath + ": element \"projectScales\" is missing");
  if (!desktop) throw DataError(gameXmlPath + ": element \"desktopScales\" is missing");
  // The 1x folder is there whatever the file says, so the result is never empty.
  std::vector<ScaleFolder> folders{{"1x", 1.0}};
  int index = 0;
  for (pugi::xml_node scale : desktop.children("scale")) {
    if (!scale.attribute("enabled")) throw DataError(gameXmlPath + ": a \"scale\" element has no attribute \"enabled\"");
    // A scale counts by its position and not by anything it says about its size: the element at
    // position 2, if enabled, means "2x" and 2.0. Position 0 is passed over because 1x is already
    // in the list, and only the exact text "true" enables.
    if (index > 0 && index < 5 && std::string(scale.attribute("enabled").value()) == "true")
      folders.push_back({kScaleNames[index], kScaleFactors[index]});
    ++index;
  }
  return folders;
}

// Works in a fixed order: check the resources and queue jobs, write the data files, run the jobs,
// write the manifest. Faults found while queueing therefore stop the build before any file is
// written, whereas one inside a job can leave files behind that were already done.
BuildReport buildAssets(const BuildOptions& options) {
  const fs::path dataDir(options.dataDir);
  const fs::path outDir(options.outDir);
  const fs::path gamePath = dataDir / "game.xml";
  const fs::path resourcesPath = dataDir / "resources.xml";
  for (const char* required : {"game.xml", "resources.xml", "scenes.xml", "behaviors.xml"})
    if (!fs::exists(dataDir / required)) throw DataError((dataDir / required).string() + ": file is missing");

  const std::vector<ScaleFolder> folders = scaleFoldersOf(gamePath.string());
  // The merged text is kept because it serves twice: it is parsed here and written out later as
  // the game's resources.xml.
  const std::string resourcesText = mergeParts(resourcesPath, readFile(resourcesPath));
  pugi::xml_document resources = parseXml(resourcesPath, resourcesText);
  const std::string resFile = resourcesPath.string();

  // Autotile formats of game.xml, for the size of autotile images.
  std::map<long, std::pair<long, long>> autotileFormats;
  {
    const std::string gameText = mergeParts(gamePath, readFile(gamePath));
    pugi::xml_document game = parseXml(gamePath, gameText);
    for (pugi::xml_node f : game.document_element().child("autotileFormats").children()) {
      Reader r{gamePath.string(), std::string("autotile format ") + f.attribute("id").value(), f};
      // Holds the block size in tiles, looked up below by a tile's "autotile" number. If an id
      // comes twice, the later format replaces the earlier one.
      autotileFormats[r.integer("id")] = {r.positive("across"), r.positive("down")};
    }
  }

  // The jobs refer to this object by reference, so it must live until runJobs has returned.
  Output out(outDir);
  std::vector<std::function<void()>> jobs;
  std::set<long> resourceIDs;
  std::vector<long> allIDs;

  // Actor type names by the sprite they draw with, and by their own id: a sprite's picture is chosen by them.
  std::map<long, std::vector<std::string>> actorsOfSprite;
  std::map<long, std::string> actorByID;
  // A pass of its own before the main loop, since a sprite may stand in the file before the actor
  // that uses it.
  for (pugi::xml_node el : resources.document_element().children("actor")) {
    actorsOfSprite[readInt(el.attribute("sprite").value())].push_back(el.attribute("name").value());
    actorByID[readInt(el.attribute("id").value())] = el.attribute("name").value();
  }
  // pugixml gives an empty string for an attribute that is absent, so optional facts simply come
  // out empty.
  auto factsOf = [&](const std::string& tag, long id, const pugi::xml_node& el) {
    ResourceFacts facts;
    facts.tag = tag;
    facts.id = id;
    facts.name = el.attribute("name").value();
    facts.look = el.attribute("look").value();
    facts.art = el.attribute("art").value();
    facts.caption = el.attribute("caption").value();
    facts.tint = el.attribute("tint").value();
    if (tag == "sprite") {
      auto users = actorsOfSprite.find(id);
      // Actors that name the sprite come first. Failing that, a generically named sprite 37
      // borrows the name of actor 36, if there is one.
      if (users != actorsOfSprite.end()) facts.actorNames = users->second;
      // A sprite no actor type uses yet: the data numbers a type's sprite one after the type.
      else if (isGenericName(facts.name) && actorByID.count(id - 1)) facts.actorNames = {actorByID[id - 1]};
    }
    return facts;
  };
  // Must come before any painting: the ship pictures for pages are painted within the loop below,
  // the other pictures later on the worker threads.
  setArtFontDir(options.fontsDir);

  // Every resource is checked for an id and a name. Tags without a branch below, such as actor,
  // get no more than that and produce no file of their own.
  for (pugi::xml_node el : resources.document_element().children()) {
    if (el.type() != pugi::node_element) continue;
    const std::string tag = el.name();
    Reader res{resFile, tag + " " + el.attribute("id").value(), el};
    const long id = res.integer("id");
    // Called for its check alone, here and in similar lines below: the value is dropped, and a
    // missing attribute throws.
    res.text("name");
    // All kinds of resource share one set of ids, so a sound may not reuse a sprite's number.
    if (!resourceIDs.insert(id).second) throw DataError(resFile + ": id " + std::to_string(id) + " is used by two resources");
    allIDs.push_back(id);

    if (tag == "sprite") {
      res.integer("width");
      res.integer("height");
      const ArtSubject subject = classify(factsOf(tag, id, el));
      const std::string look = el.attribute("look").value();
      const bool pageLook = look == "page" || look == "scroll";
      for (pugi::xml_node anim : el.children()) {
        if (anim.type() != pugi::node_element) continue;
        Reader a{resFile, "sprite " + std::to_string(id) + " animation " + anim.attribute("id").value(), anim};
        const long animID = a.integer("id");
        a.text("name");
        const long w = a.positive("width"), h = a.positive("height");
        const long across = a.positive("across"), down = a.positive("down");
        const long frames = a.integer("numframes");
        a.text("originx");
        a.text("originy");
        a.text("loop");
        a.text("sync");
        const std::string durations = a.text("durations");
        // A grid of 3 x 2 takes 1 to 6 frames. The list of durations may be longer than the frame
        // count but not shorter.
        if (frames < 1 || frames > across * down)
          throw DataError(resFile + ": " + a.where + ": \"numframes\" " + std::to_string(frames) + " does not fit a grid of " +
                          std::to_string(across) + " x " + std::to_string(down));
        if (countPieces(durations) < frames)
          throw DataError(resFile + ": " + a.where + ": \"durations\" lists fewer than " + std::to_string(frames) + " frames");
        // With fewer pixels than cells, the integer division for the frame size below would give
        // 0.
        if (w < across || h < down)
          throw DataError(resFile + ": " + a.where + ": sheet " + std::to_string(w) + " x " + std::to_string(h) +
                          " is smaller than its grid");
        for (const ScaleFolder& folder : folders) {
          const std::string rel = "assets/graphics/" + folder.name + "/sprite-" + std::to_string(id) + "-" + std::to_string(animID) + ".png";
          const double fct = folder.factor;
          // The sheet is whole frames: the frame size at this scale times the grid.
          const int fw = scaled(w / across, fct), fh = scaled(h / down, fct);
          if (pageLook) {
            // A page of text: the animation's "text" ('|' between lines, the first a title).
            PageRequest page{a.textOr("text", a.text("name")), options.fontsDir, fw, fh, static_cast<int>(across),
                             static_cast<int>(down), static_cast<int>(frames), fct, static_cast<int>(id)};
            page.scroll = look == "scroll";
            // The scroll's placement is read from the sprite element, so all its animations share
            // it.
            if (page.scroll) page.view = scrollView(Reader{resFile, "sprite " + std::to_string(id), el});
            // "ship": the player's ship of that type as the board shows it, set into the page ("locked": dark).
            const std::string ship = anim.attribute("ship").value();
            if (!ship.empty()) {
              SheetRequest pic;
              pic.subject.kind = ArtKind::PlayerShip;
              pic.subject.side = Side::Player;
              pic.subject.words = ship + " ship";
              pic.animName = "idle";
              // A square of at most three quarters of the frame's width and two fifths of its
              // height: a 400 x 300 frame gives min(300, 120) = 120.
              pic.frameWidth = pic.frameHeight = std::min(fw * 3 / 4, fh * 2 / 5);
              pic.scale = fct;
              pic.spriteID = id;
              pic.animID = animID;
              // Painted right here and not in a job, because the job below takes a finished copy
              // of the page with it.
              page.picture = paintSpriteSheet(pic);
              page.dimPicture = ship.find("locked") != std::string::npos;
            }
            // The page, path and location text are captured by value, as these loop variables are
            // gone when the job runs. The location goes in front of the painter's message, which
            // could not name the sprite by itself.
            jobs.push_back([&out, rel, page, where = resFile + ": " + a.where] {
              try {
                out.write(rel, "IMAGE", pageSheet(page).encodePng());
              } catch (const std::runtime_error& e) {
                throw DataError(where + ": " + e.what());
              }
            });
            continue;
          }
          SheetRequest q;
          q.subject = forAnimation(subject, anim.attribute("name").value(), anim.attribute("art").value(),
                                   anim.attribute("caption").value(), anim.attribute("tint").value());
          q.animName = anim.attribute("name").value();
          if (q.subject.kind == ArtKind::Comic) {
            q.scenes = anim.attribute("scenes").value();
            // Checked while queueing, so an unknown scene stops the build before any drawing
            // starts.
            if (const std::string bad = unknownComicScene(q.scenes); !bad.empty())
              throw DataError(resFile + ": " + a.where + ": the comic page's \"scenes\" \"" + q.scenes +
                              "\" name a scene the builder does not draw: " + bad);
          }
          q.frameWidth = fw;
          q.frameHeight = fh;
          q.across = static_cast<int>(across);
          q.down = static_cast<int>(down);
          q.frames = static_cast<int>(frames);
          q.scale = fct;
          q.spriteID = id;
          q.animID = animID;
          // An area on the animation takes the place of the sprite's.
          if (const std::string area = anim.attribute("area").empty() ? el.attribute("area").value()
                                                                       : anim.attribute("area").value();
              !area.empty()) {
            double x = 0, y = 0, aw = 0, ah = 0;
            char extra = 0;
            // The extra %c catches trailing text: "1,2,3,4" fills four values, but "1,2,3,4x"
            // fills five and is refused. The bounds are those of the unscaled frame, and the
            // numbers are passed on unscaled with q.scale beside them.
            if (std::sscanf(area.c_str(), "%lf,%lf,%lf,%lf%c", &x, &y, &aw, &ah, &extra) != 4 || aw <= 0 || ah <= 0 ||
                x < 0 || y < 0 || x + aw > double(w) / across || y + ah > double(h) / down)
              throw DataError(resFile + ": " + a.where + ": \"area\" \"" + area +
                              "\" is not x,y,width,height inside the frame");
            q.areaX = x, q.areaY = y, q.areaW = aw, q.areaH = ah;
          }
          jobs.push_back([&out, rel, q] { out.write(rel, "IMAGE", paintSpriteSheet(q).encodePng()); });
        }
      }
    } else if (tag == "font") {
      const std::string face = res.textOr("face", "DejaVuSans");
      const long size = res.integerOr("size", 12);
      const long leading = res.integerOr("leading", 0);
      const long stretch = res.integerOr("stretch", 100);
      const long height = res.integerOr("height", 0);
      if (stretch < 50 || stretch > 200)
        throw DataError(resFile + ": font " + std::to_string(id) + ": \"stretch\" " + std::to_string(stretch) +
                        " is not a width in percent from 50 to 200");
      const fs::path facePath = fs::path(options.fontsDir) / (face + ".ttf");
      if (!fs::exists(facePath)) throw DataError(resFile + ": font " + std::to_string(id) + ": face file " + facePath.string() + " is missing");
      for (const ScaleFolder& folder : folders) {
        const std::string base = "assets/graphics/" + folder.name + "/font-" + std::to_string(id);
        // A leading or height of 0 means none was given, and scaled() would turn it into 1, hence
        // the tests in this line and the next.
        const int px = scaled(size, folder.factor), extra = leading > 0 ? scaled(leading, folder.factor) : 0;
        const int tall = height > 0 ? scaled(height, folder.factor) : 0;
        jobs.push_back([&out, base, facePath, face, px, extra, stretch, tall, id] {
          // The picture's name passed here has to match the .png written below into the same
          // folder.
          BakedFont f = bakeFont({facePath.string(), face, px, "font-" + std::to_string(id) + ".png", extra,
                                  static_cast<int>(stretch), tall});
          out.write(base + ".fnt", "TEXT", f.description);
          out.write(base + ".png", "IMAGE", f.page.encodePng());
        });
      }
    } else if (tag == "tileset") {
      const long across = res.positive("across"), down = res.positive("down");
      const long tw = res.positive("tw"), th = res.positive("th");
      // Shared settings of the whole image and of the tiles' strips; each request below starts as
      // a copy and changes what differs.
      TileRequest sheet;
      sheet.subject = classify(factsOf(tag, id, el));
      sheet.across = static_cast<int>(across);
      sheet.down = static_cast<int>(down);
      sheet.tilesetID = id;
      sheet.solid.assign(static_cast<size_t>(across * down), false);
      // Cells of tiles with a collision shape are the board's edge.
      for (pugi::xml_node tile : el.children("tile")) {
        const long cell = readInt(tile.attribute("frames").value());
        // The range test is needed because this pass runs before the loop below that refuses cells
        // outside the image.
        if (cell >= 0 && cell < across * down && readInt(tile.attribute("collision").value()) >= 0)
          sheet.solid[static_cast<size_t>(cell)] = true;
      }
      for (const ScaleFolder& folder : folders) {
        const std::string rel = "assets/graphics/" + folder.name + "/tileset-" + std::to_string(id) + ".png";
        TileRequest q = sheet;
        q.tileWidth = scaled(tw, folder.factor);
        q.tileHeight = scaled(th, folder.factor);
        q.scale = folder.factor;
        jobs.push_back([&out, rel, q] { out.write(rel, "IMAGE", paintTileSheet(q).encodePng()); });
      }
      for (pugi::xml_node tile : el.children()) {
        if (tile.type() != pugi::node_element) continue;
        Reader t{resFile, "tileset " + std::to_string(id) + " tile " + tile.attribute("id").value(), tile};
        const long tileID = t.integer("id");
        t.text("collision");
        t.text("data");
        const long frameIndex = t.integer("frames");
        const int durations = countPieces(t.text("durations"));
        if (frameIndex < 0 || frameIndex >= across * down)
          throw DataError(resFile + ": " + t.where + ": \"frames\" " + std::to_string(frameIndex) + " lies outside the tileset image");
        long blockAcross = 1, blockDown = 1;
        const bool autotile = static_cast<bool>(tile.attribute("autotile"));
        if (autotile) {
          auto f = autotileFormats.find(t.integer("autotile"));
          if (f == autotileFormats.end())
            throw DataError(resFile + ": " + t.where + ": autotile format " + t.text("autotile") + " is not in game.xml");
          blockAcross = f->second.first;
          blockDown = f->second.second;
        }
        // A still tile without autotile is already in the tileset image and needs no file of its
        // own.
        if (durations <= 1 && !autotile) continue;
        const int frames = std::max(1, durations);
        for (const ScaleFolder& folder : folders) {
          const std::string rel = "assets/graphics/" + folder.name + "/tileset-" + std::to_string(id) + "-" + std::to_string(tileID) + ".png";
          TileRequest q = sheet;
          // The strip sets the frames side by side, each as wide as one autotile block: 4
          // durations with a block of 2 x 3 make 8 tiles across and 3 down. Without autotile the
          // block is a single tile.
          q.across = frames * static_cast<int>(blockAcross);
          q.down = static_cast<int>(blockDown);
          q.tileWidth = scaled(tw, folder.factor);
          q.tileHeight = scaled(th, folder.factor);
          q.scale = folder.factor;
          q.strip = true;
          q.cell = static_cast<int>(frameIndex);
          jobs.push_back([&out, rel, q] { out.write(rel, "IMAGE", paintTileSheet(q).encodePng()); });
        }
      }
    } else if (tag == "background") {
      for (const char* attr : {"dx", "dy", "xpf", "ypf", "repeats"}) res.text(attr);
      const long numframes = res.integer("numframes");
      // From numframes 1 upwards, the list of durations decides how many pictures are made. Below
      // 1 there is a single picture and the durations are not required.
      const int frames = numframes >= 1 ? std::max(1, countPieces(res.text("durations"))) : 1;
      const long w = res.integerOr("width", 544), h = res.integerOr("height", 336);
      if (w < 1 || h < 1) throw DataError(resFile + ": background " + std::to_string(id) + ": size must be positive");
      ResourceFacts facts = factsOf(tag, id, el);
      ArtSubject subject = classify(facts);
      if (!facts.art.empty()) subject.words += " " + wordsOf(facts.art);  // "starfield", "nebula", "plain"
      for (const ScaleFolder& folder : folders)
        for (int f = 0; f < frames; ++f) {
          const std::string rel = "assets/graphics/" + folder.name + "/background-" + std::to_string(id) + "-" + std::to_string(f) + ".png";
          const int sw = scaled(w, folder.factor), sh = scaled(h, folder.factor);
          const double fct = folder.factor;
          BackgroundRequest q;
          q.subject = subject;
          q.frame = f;
          q.width = sw;
          q.height = sh;
          q.scale = fct;
          q.id = id;
          jobs.push_back([&out, rel, q] { out.write(rel, "IMAGE", paintBackground(q).encodePng()); });
        }
    } else if (tag == "sound" || tag == "music") {
      // This flag settles the folder and the manifest type together, and it also bears on the
      // choice of style.
      const bool streaming = std::string(res.text("stream")) == "true";
      for (const char* attr : {"loop", "pan", "volume", "type"}) res.text(attr);
      const std::string name = res.text("name");
      SoundRequest req;
      req.id = static_cast<int>(id);
      // A "synth" attribute picks the style in place of the resource's name.
      req.style = styleForName(res.textOr("synth", name), streaming);
      req.seconds = defaultSeconds(req.style);
      // A value that is not a number reads as 0 and so ends up as the shortest length, 0.05
      // seconds.
      if (el.attribute("seconds")) req.seconds = std::clamp(el.attribute("seconds").as_double(), 0.05, 30.0);
      const std::string rel = std::string(streaming ? "assets/music/" : "assets/sfx/") + "sound-" + std::to_string(id) + ".ogg";
      const std::string type = streaming ? "MUSIC" : "SOUND";
      jobs.push_back([&out, rel, type, req] {
        out.write(rel, type, encodeOggVorbis(synthesise(req), req.sampleRate, req.id + 1));
      });
    }
  }

  // The built-in default font, drawn at the engine's screen scale from one 1x picture.
  {
    const fs::path facePath = fs::path(options.fontsDir) / "DejaVuSans.ttf";
    if (!fs::exists(facePath)) throw DataError(facePath.string() + ": the default font's face file is missing");
    jobs.push_back([&out, facePath] {
      BakedFont f = bakeFont({facePath.string(), "DejaVuSans", 9, "default-font.png"});
      out.write("assets/graphics/default-font.fnt", "TEXT", f.description);
      out.write("assets/graphics/default-font.png", "IMAGE", f.page.encodePng());
    });
  }

  // Data files, copied; an atlas whose members read "@all" gets every resource id.
  std::string everyID;
  std::sort(allIDs.begin(), allIDs.end());
  // Each id is followed by a comma, the last one too: 3, 7 and 12 become "3,7,12,".
  for (long id : allIDs) everyID += std::to_string(id) + ",";
  std::vector<fs::path> dataFiles;
  for (const auto& entry : fs::recursive_directory_iterator(dataDir)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    if (name.empty() || name[0] == '.' || name == "README.md") continue;
    // Parts of resources.xml and game.xml are merged into them, not copied.
    const fs::path parent = entry.path().parent_path();
    if (parent == partsDirOf(resourcesPath) || parent == partsDirOf(gamePath)) continue;
    dataFiles.push_back(entry.path());
  }
  // A directory is listed in no particular order, so sorting makes the files, and the first fault
  // reported, the same on each run.
  std::sort(dataFiles.begin(), dataFiles.end());
  for (const fs::path& p : dataFiles) {
    // The two files with parts go out merged, so the game finds everything in one file; the others
    // are copied as they are.
    std::string bytes = p == resourcesPath ? resourcesText : p == gamePath ? mergeParts(gamePath, readFile(p)) : readFile(p);
    const std::string rel = "assets/data/" + fs::relative(p, dataDir).generic_string();
    if (p.extension() == ".xml") {
      parseXml(p, bytes);  // a damaged data file stops the build here, with its name and line
      if (p.filename() == "game.xml") {
        const std::string marker = "members=\"@all\"";
        // The search resumes at the text just put in. That text holds digits and commas in place
        // of "@all", so it cannot match again and the loop ends.
        for (size_t at = bytes.find(marker); at != std::string::npos; at = bytes.find(marker, at))
          bytes.replace(at, marker.size(), "members=\"" + everyID + "\"");
      }
    }
    // Written on this thread before the workers start. kindOfDataFile never returns an empty type,
    // so each data file gets into the manifest.
    out.write(rel, kindOfDataFile(p), bytes);
  }

  // The desktop's icon (not an asset the game loads), at each size the install gives it: the player's ship on a
  // dark disc, drawn at that size so that the small one stays sharp.
  for (const int size : {256, 48})
    jobs.push_back([&out, size] {
      SheetRequest ship;
      ship.subject.kind = ArtKind::PlayerShip;
      ship.subject.side = Side::Player;
      ship.subject.words = "player ship";
      // Leaves a margin inside the disc: the 256 icon holds a ship frame of 224 starting at 16,
      // the 48 one a frame of 42 starting at 3.
      ship.frameWidth = ship.frameHeight = size * 7 / 8;
      const Raster drawn = paintSpriteSheet(ship);
      // Size 256 gives a rim of 4. Size 48 would give 0 and is raised to 1.
      const int rim = std::max(1, size / 64);
      Raster icon(size, size);
      icon.fillEllipse(rim, rim, size - 2 * rim, size - 2 * rim, {10, 24, 44, 255});
      const int at = (size - drawn.width()) / 2;
      const double r = (size - 2 * rim) / 2.0, c = size / 2.0;
      for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
          const uint8_t* p = &drawn.pixels()[(static_cast<size_t>(y) * drawn.width() + x) * 4];
          // Distances are measured from pixel centres, hence the 0.5. Pixels of the ship outside
          // the disc are dropped, so its corners never stick out over the clear rim.
          const double dx = at + x + 0.5 - c, dy = at + y + 0.5 - c;
          if (p[3] && dx * dx + dy * dy < r * r) icon.blend(at + x, at + y, {p[0], p[1], p[2], p[3]});  // the disc
        }
      const std::string folder = std::to_string(size) + "x" + std::to_string(size);
      out.write("icons/" + folder + "/fardrift.png", "", icon.encodePng());
    });

  int threads = options.threads > 0 ? options.threads : static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency may return 0 when the number is unknown; the clamp turns that into one
  // thread and stops at eight.
  threads = std::clamp(threads, 1, 8);
  runJobs(jobs, threads);

  BuildReport report;
  // Taken before the manifest is written, and the empty type below keeps the manifest from listing
  // itself. The counts are read afterwards, so they include it.
  report.manifest = out.entries();
  out.write("manifest", "", formatManifest(report.manifest));
  report.filesWritten = out.written();
  report.filesUnchanged = out.unchanged();
  return report;
}

}  // namespace databuild
