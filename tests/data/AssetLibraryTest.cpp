// The asset library: manifest reading, lookups by id and kind, path resolution, the manifest watch,
// asynchronous loads, and damaged files reported by name.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <any>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <pugixml.hpp>

#include "app/DefaultAssetLibrary.h"
#include "platform/Assets.h"
#include "platform/Font.h"
#include "platform/Timer.h"
#include "platform/app/Clock.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "runtime/DataLimits.h"
#include "runtime/ThreadStart.h"
#include "runtime/Trace.h"
#include "../support/TestPaths.h"

namespace fs = std::filesystem;
using app::DefaultAssetLibrary;
using platform::AssetType;

namespace {

// A scratch folder with a manifest and files, removed afterwards.
class AssetFolder : public ::testing::Test {
protected:
  // The folder's name joins the process id and the running test's name, so neither two tests of
  // this run nor two runs side by side share one. Removing it first clears what an earlier process
  // with the same id may have left behind by ending before TearDown.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("fd-assets-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  // Runs after each test, also for those that registered no library. Resetting platform::Assets
  // keeps a library registered through Assets::initialize from staying in place for the next test,
  // when its folder is already gone.
  void TearDown() override {
    platform::Assets::reset();
    fs::remove_all(dir);
  }

  // Creates the parent folders, then replaces the file whole. Binary mode keeps line ends such as
  // \r\n as given. The stream is a temporary, so the file is flushed and closed when the statement
  // ends and a library may read it right after the call.
  void write(const std::string& rel, const std::string& bytes) {
    fs::create_directories((dir / rel).parent_path());
    std::ofstream(dir / rel, std::ios::binary | std::ios::trunc) << bytes;
  }
  void manifest(const std::string& records) { write("manifest", "id\tpath\ttype\n" + records); }
  // The constructor already reads the manifest, since the tests look ids up without calling
  // loadManifest. A TraceCapture meant to see complaints about the manifest therefore has to exist
  // before this call. The arguments stand in for the program's command line.
  std::unique_ptr<DefaultAssetLibrary> open(std::vector<std::string> args = {}) {
    return std::make_unique<DefaultAssetLibrary>(DefaultAssetLibrary::Options{dir.string(), std::move(args)});
  }
  // A handler that keeps each text it is given ("<nothing>" for none), and checks that it runs on this thread.
  static DefaultAssetLibrary::Handler collector(std::vector<std::string>& got) {
    // The thread id is taken here, when the collector is made, so the collector has to be made on
    // the thread that will poll. The vector is held by reference and must live as long as loads
    // can still be delivered.
    return [&got, polling = std::this_thread::get_id()](const std::any& v) {
      EXPECT_EQ(std::this_thread::get_id(), polling);
      got.push_back(v.has_value() ? std::any_cast<std::string>(v) : "<nothing>");
    };
  }
  // A library of the texts "one" and "two" and a missing "lost", the three asked for with `handler`, in that order.
  std::unique_ptr<DefaultAssetLibrary> openWithThreeTextsRequested(const DefaultAssetLibrary::Handler& handler) {
    write("assets/one.txt", "1");
    write("assets/two.txt", "2");
    manifest("one\tassets/one.txt\tTEXT\ntwo\tassets/two.txt\tTEXT\nlost\tassets/lost.txt\tTEXT\n");
    auto lib = open();
    // These calls only queue the loads: nothing reaches the handler until the test polls. "lost"
    // has a record but no file, so its load fails and the handler gets an empty value, kept as
    // "<nothing>".
    for (const char* id : {"one", "two", "lost"}) lib->loadText(id, handler);
    return lib;
  }
  // Sets the file's modification time to a fixed moment plus an offset, so two calls with the same
  // offset give the same time.
  void setModified(const std::string& rel, std::chrono::seconds offset) {
    fs::last_write_time(dir / rel, epoch + offset);
  }

  fs::path dir;
  // Taken once for each test, so offsets are comparable within it: -100 and 5 seconds lie exactly
  // 105 seconds apart, however long the test itself takes.
  const fs::file_time_type epoch = fs::file_time_type::clock::now();
};

TEST_F(AssetFolder, ManifestRecordsGiveEachIdItsPathAndKind) {
  // The second record ends in \r\n and an empty line follows it. Neither may disturb the reading:
  // a \r left on the last field would turn IMAGE into an unknown kind.
  manifest("a.txt\tassets/files/a.txt\tTEXT\nimg\tassets/pic.png\tIMAGE\r\n\nsong\tassets/m.ogg\tMUSIC\n");
  auto lib = open();
  EXPECT_EQ(lib->getPath("a.txt"), "assets/files/a.txt");
  EXPECT_EQ(lib->typeOf("img"), AssetType::IMAGE);
  EXPECT_EQ(lib->typeOf("song"), AssetType::MUSIC);
  EXPECT_EQ(lib->getPath("nothing"), std::nullopt);
  EXPECT_EQ(lib->list(), (std::vector<std::string>{"a.txt", "img", "song"}));
  // Asking for sounds lists music too, the same rule by which exists() lets the two kinds stand
  // for each other.
  EXPECT_EQ(lib->list(AssetType::SOUND), std::vector<std::string>{"song"});
  EXPECT_TRUE(lib->isLocal("anything"));
  EXPECT_FALSE(lib->watching());
  EXPECT_EQ(lib->lastModified(), 0);
}

TEST_F(AssetFolder, ExistsFollowsTheKindRules) {
  manifest("t\tassets/t\tTEXT\nb\tassets/b\tBINARY\ni\tassets/i\tIMAGE\nm\tassets/m\tMUSIC\ns\tassets/s\tSOUND\n");
  auto lib = open();
  struct Case {
    const char* id;
    std::optional<AssetType> asked;
    bool expected;
  };
  // Sound and music answer for each other, and so do text and binary. An image is found only as an
  // image or when no kind is asked, and an unknown id is not found even as BINARY.
  const Case cases[] = {
      {"m", AssetType::SOUND, true},  {"s", AssetType::MUSIC, true},  {"t", AssetType::BINARY, true},
      {"b", AssetType::TEXT, true},   {"i", AssetType::TEXT, false},  {"i", AssetType::IMAGE, true},
      {"t", AssetType::IMAGE, false}, {"i", std::nullopt, true},      {"unknown", std::nullopt, false},
      {"unknown", AssetType::BINARY, false}, {"s", AssetType::TEXT, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lib->exists(c.id, c.asked), c.expected)
        << c.id << " asked as " << (c.asked ? platform::assetTypeName(*c.asked) : "nothing");
}

TEST_F(AssetFolder, ADamagedRecordCostsOnlyItsOwnLine) {
  struct Case {
    const char* name;
    std::string records;  // after the header, on lines 2, 3, 4
    const char* message;  // of the one trace, which names the line
  };
  const Case cases[] = {
      {"two fields", "a\tassets/a\tTEXT\nb\tb\nc\tassets/c\tTEXT\n", "line 3: a record needs 3 tab-separated fields"},
      {"no tab at all", "a\tassets/a\tTEXT\nb assets/b TEXT\nc\tassets/c\tTEXT\n", "line 3: a record needs 3"},
      {"bad kind", "a\tassets/a\tTEXT\nb\tassets/b.png\tPICTURE\nc\tassets/c\tTEXT\n",
       "line 3: record \"b\" has the unknown kind \"PICTURE\""},
      {"empty path", "a\tassets/a\tTEXT\nb\t\tTEXT\nc\tassets/c\tTEXT\n", "line 3: record \"b\" has an empty path"},
      {"outside", "a\tassets/a\tTEXT\nb\t../b\tTEXT\nc\tassets/c\tTEXT\n", "line 3: record \"b\" has the path"},
  };
  for (const Case& c : cases) {
    manifest(c.records);
    rt::TraceCapture traces;
    auto lib = open();
    EXPECT_EQ(lib->list(), (std::vector<std::string>{"a", "c"})) << c.name << ": the records after it load";
    EXPECT_FALSE(lib->getPath("b")) << c.name << ": nothing of the skipped line stays";
    // Exactly one trace is wanted, so the whole records must stay silent. The assertion is fatal
    // because the next line reads the first record, which would not exist in an empty list.
    ASSERT_EQ(traces.records().size(), 1u) << c.name;
    const std::string& msg = traces.records()[0].message;
    EXPECT_NE(msg.find(c.message), std::string::npos) << c.name << ": " << msg;
    EXPECT_NE(msg.find((dir / "manifest").string()), std::string::npos) << msg;
    EXPECT_NE(msg.find("skipped"), std::string::npos) << msg;
    // A skipped line is not a problem of the manifest as a whole: manifestProblem() stays empty as
    // long as the file was read and gave records.
    EXPECT_TRUE(lib->manifestProblem().empty()) << c.name;
  }
}

// A file that is no manifest, or an empty one, loads nothing and says so; asking it for the game data then names
// the manifest, not the asset.
TEST_F(AssetFolder, AManifestThatIsNoneOrEmptyIsReportedAsSuch) {
  struct Case {
    const char* name;
    std::optional<std::string> text;  // none: no file
    const char* trace;
    const char* problem;
  };
  // The junk text is built with its length, 10, because it ends in two zero bytes that a plain
  // literal would lose. A file with only a header causes no trace, hence the nullptr, yet it still
  // counts as a problem because it holds no asset.
  const Case cases[] = {
      {"missing", std::nullopt, "Warning: Could not load asset manifest (bytes was null)", "cannot be read"},
      {"empty", "", "is empty)", "is empty"},
      {"wrong header", "id,path,type\na\tassets/a\tTEXT\n", "line 1: not an asset manifest", "is not an asset manifest"},
      {"binary junk", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "not an asset manifest", "is not an asset manifest"},
      {"header only", "id\tpath\ttype\n", nullptr, "holds no asset"},
  };
  for (const Case& c : cases) {
    // Takes away the manifest of the previous case, so that the case without text really finds no
    // file. On the first pass there is nothing to remove, which fs::remove accepts.
    fs::remove(dir / "manifest");
    if (c.text) write("manifest", *c.text);
    rt::TraceCapture traces;
    auto lib = std::shared_ptr<DefaultAssetLibrary>(open());
    EXPECT_TRUE(lib->list().empty()) << c.name;
    if (c.trace) {
      EXPECT_TRUE(traces.contains(c.trace)) << c.name;
    }
    const std::string problem = lib->manifestProblem();
    EXPECT_NE(problem.find((dir / "manifest").string()), std::string::npos) << c.name << ": " << problem;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
    platform::Assets::initialize(lib);
    try {
      platform::Assets::getXml("assets/data/game.xml");
      ADD_FAILURE() << c.name << ": game.xml found";
    } catch (const platform::AssetError& e) {
      const std::string what = e.what();
      // rfind with position 0 can match only at the very start, so this checks that the message
      // begins with the manifest's path. The asset that was asked for only has to appear somewhere
      // after it.
      EXPECT_EQ(what.rfind("the asset manifest " + (dir / "manifest").string(), 0), 0u) << what;
      EXPECT_NE(what.find("assets/data/game.xml"), std::string::npos) << what;
    }
    platform::Assets::reset();
  }
  // A reload that finds the file gone keeps what the library knew, and no problem is reported.
  manifest("a\tassets/a\tTEXT\n");
  auto lib = open();
  fs::remove(dir / "manifest");
  rt::TraceCapture quiet;
  // Compare the "missing" case above: there the library had nothing yet, so the absent file was a
  // problem. Here it already holds "a", and a failed reload must not take that away.
  lib->loadManifest();
  EXPECT_EQ(lib->list(), std::vector<std::string>{"a"});
  EXPECT_TRUE(lib->manifestProblem().empty());
}

TEST_F(AssetFolder, RelativePathsResolveAgainstTheBaseFolderNotTheWorkingDirectory) {
  write("assets/data/hello.txt", "hello");
  manifest("hello\tassets/data/hello.txt\tTEXT\n");
  auto lib = open();
  const fs::path before = fs::current_path();
  // Moves the process away from the asset folder, so a relative path opened against the working
  // directory would not find the file. The working directory belongs to the whole process, which
  // is why it is put back before the test goes on.
  fs::current_path(fs::temp_directory_path());
  EXPECT_EQ(lib->getText("hello"), "hello");
  EXPECT_EQ(lib->resolvedPath("hello"), (dir / "assets/data/hello.txt").string());
  fs::current_path(before);
  // Without a folder given, the library looks next to the executable.
  EXPECT_EQ(fs::path(DefaultAssetLibrary::executableDirectory()), fs::canonical(fs::path(FD_BUILD_DIR)));
}

TEST_F(AssetFolder, PathsThatLeaveTheAssetsFolderAreRefusedAndTheRecordsAfterThemLoad) {
  struct Case {
    std::string path;
    const char* why;
  };
  // Paths are judged by where they lead, not only by how they begin. "assets/sub/../../../x" goes
  // down two folders and up three, so it ends above the base folder, while "assets/../manifest"
  // stays in the base folder but leaves "assets". The bare "assets" names the folder itself and
  // nothing inside it.
  const Case cases[] = {
      {"/etc/passwd", "which is absolute"},
      {"/proc/self/mem", "which is absolute"},
      {"assets/../manifest", "which climbs out"},
      {"assets/sub/../../../x", "which climbs out"},
      {"../assets/x", "which climbs out"},
      {"data/x.txt", "which is not inside the \"assets\" folder"},
      {"assets", "which is not inside the \"assets\" folder"},
  };
  for (const Case& c : cases) {
    manifest("good\tassets/good.txt\tTEXT\nbad\t" + c.path + "\tTEXT\nlater\tassets/later.txt\tTEXT\n");
    rt::TraceCapture traces;
    auto lib = open();
    EXPECT_EQ(lib->list(), (std::vector<std::string>{"good", "later"})) << c.path;
    EXPECT_EQ(lib->getPath("bad"), std::nullopt) << c.path;
    ASSERT_EQ(traces.records().size(), 1u) << c.path;
    EXPECT_NE(traces.records()[0].message.find("line 3: record \"bad\" has the path \"" + c.path + "\", " + c.why),
              std::string::npos)
        << traces.records()[0].message;
  }
}

TEST_F(AssetFolder, FilesThatAreNotRegularOrBeyondTheLimitOfTheirKindAreNotRead) {
  write("assets/small.txt", "small");
  write("assets/big.txt", "");
  fs::resize_file(dir / "assets/big.txt", rt::limits::MAX_TEXT_BYTES + 1);  // sparse: nothing is written
  write("assets/exact.bin", "");
  // The same size as big.txt, one byte beyond the text limit. Only the kind in the manifest
  // differs, so the two files show that the limit goes by kind and not by file.
  fs::resize_file(dir / "assets/exact.bin", rt::limits::MAX_TEXT_BYTES + 1);
  // Reading this link to its end would never finish, since /dev/zero has no end and no useful
  // size. It is listed twice below, as BINARY and as SOUND, so that both ways of loading have to
  // refuse it.
  fs::create_symlink("/dev/zero", dir / "assets/zero");
  fs::create_directories(dir / "assets/folder");
  // Opening a pipe for reading normally waits until somebody opens it for writing, and nobody does
  // here. The library must therefore find out what the file is before it opens it plainly, or this
  // test would hang.
  ASSERT_EQ(::mkfifo((dir / "assets/pipe").c_str(), 0600), 0);
  manifest("small\tassets/small.txt\tTEXT\nbig\tassets/big.txt\tTEXT\nbin\tassets/exact.bin\tBINARY\n"
           "zero\tassets/zero\tBINARY\nfolder\tassets/folder\tTEXT\npipe\tassets/pipe\tTEXT\nnoise\tassets/zero\tSOUND\n");
  auto lib = open();
  EXPECT_EQ(lib->getText("small"), "small");
  // A binary file may be larger than a text file.
  auto bin = lib->getBytes("bin");
  ASSERT_NE(bin, nullptr);
  EXPECT_EQ(bin->size(), rt::limits::MAX_TEXT_BYTES + 1);
  struct Case {
    const char* id;
    const char* why;
  };
  for (const Case& c : {Case{"big", "larger than the limit of"}, Case{"zero", "not a regular file"},
                        Case{"folder", "not a regular file"}, Case{"pipe", "not a regular file"},
                        Case{"noise", "not a regular file"}}) {
    rt::TraceCapture traces;
    // The sound goes through getSound and the others through getBytes. Either way the result must
    // be null and the trace must give the reason.
    if (std::string_view(c.id) == "noise")
      EXPECT_EQ(lib->getSound(c.id), nullptr);
    else
      EXPECT_EQ(lib->getBytes(c.id), nullptr) << c.id;
    EXPECT_TRUE(traces.contains(c.why)) << c.id << ": " << (traces.records().empty() ? "" : traces.records()[0].message);
  }
}

// A PNG of that size, with a real header and no pixels: the library reads headers only until a picture is used.
std::string pngHeader(uint32_t width, uint32_t height) {
  // Builds one PNG chunk: the length, the type, the body and a checksum. The checksum covers type
  // and body but not the length, which is why those two are joined first.
  const auto chunk = [](const std::string& type, const std::string& body) {
    const std::string typed = type + body;
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : typed) {
      crc ^= c;
      // One step of the bitwise CRC-32. 0u - (crc & 1u) is all ones when the lowest bit is set and
      // zero otherwise, so the polynomial is mixed in only for a set bit, without a branch.
      for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    std::string out;
    // The length counts the body alone, without the four letters of the type. Shifting from 24
    // down to 0 writes the highest byte first, as PNG wants it: a width of 1088 becomes the bytes
    // 00 00 04 40.
    for (uint32_t v : {static_cast<uint32_t>(body.size())})
      for (int s = 24; s >= 0; s -= 8) out += static_cast<char>((v >> s) & 0xFF);
    out += typed;
    for (int s = 24; s >= 0; s -= 8) out += static_cast<char>((crc >> s) & 0xFF);
    return out;
  };
  std::string ihdr;
  for (uint32_t v : {width, height})
    for (int s = 24; s >= 0; s -= 8) ihdr += static_cast<char>((v >> s) & 0xFF);
  // The length is passed because the text contains zero bytes; without it the string would end
  // after two bytes and the IHDR body would be shorter than its 13 bytes, 8 for the size and 5
  // here.
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
  return "\x89PNG\r\n\x1a\n" + chunk("IHDR", ihdr) + chunk("IDAT", "") + chunk("IEND", "");
}

// A picture larger than what the stage can show is left out naming its file, before its pixels are decoded: an
// 8192 x 8192 menu background would take a quarter of a gigabyte as pixels and as much again as a texture.
TEST_F(AssetFolder, PicturesLargerThanTheStageCanShowAreLeftOutNamingTheirFile) {
  struct Case {
    uint32_t width, height;
    bool kept;
  };
  const int screenWidth = 1088, screenHeight = 672;  // the 544 x 336 stage at scale 2
  // One screen is 1088 x 672 = 731136 pixels, and 16 of them make 11698176. Divided by a height of
  // 2688 that gives a width of exactly 4352, which the table uses as the last size that is kept.
  const int64_t most = int64_t(screenWidth) * screenHeight * rt::limits::MAX_IMAGE_SCREENS;
  // The bound counts pixels, not sides. 4352 x 2688 fits exactly and 4353 x 2688 is 2688 pixels
  // too many, while 1 x 16384 is kept despite its height. The intro's 7480000 pixels come to a
  // little over ten screens.
  const Case cases[] = {
      {1088, 672, true},                               // one screen
      {1100, 6800, true},                              // the intro's scrolled text
      {3264, 672, true},                               // a sheet of three screens
      {static_cast<uint32_t>(most / 2688), 2688, true},  // as many screens as a picture may hold
      {static_cast<uint32_t>(most / 2688) + 1, 2688, false},
      {8192, 8192, false},
      {1, 16384, true},
  };
  std::string records;
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + ".png";
    write("assets/graphics/" + name, pngHeader(c.width, c.height));
    records += name + "\tassets/graphics/" + name + "\tIMAGE\n";
  }
  manifest(records);
  auto lib = open();
  {
    // Unbounded until the stage is known.
    auto big = lib->getBitmapData("8192x8192.png");
    ASSERT_NE(big, nullptr);
    // The width can only come from the header, since the file's pixel chunk is empty and could not
    // be decoded.
    EXPECT_EQ(big->width(), 8192);
  }
  // The bound also holds for a picture that was handed out before: 8192 x 8192 was given above and
  // is refused in the loop below.
  lib->boundPicturesByScreen(screenWidth, screenHeight);
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + ".png";
    SCOPED_TRACE(name);
    rt::TraceCapture traces;
    auto picture = lib->getBitmapData(name);
    if (c.kept) {
      ASSERT_NE(picture, nullptr);
      EXPECT_EQ(picture->width(), static_cast<int>(c.width));
      EXPECT_TRUE(traces.records().empty()) << traces.records()[0].message;
      continue;
    }
    EXPECT_EQ(picture, nullptr);
    // The number of screens and the stage's size are written out in the expected text, so changing
    // MAX_IMAGE_SCREENS or the stage size above means changing them here as well.
    EXPECT_TRUE(traces.contains((dir / "assets/graphics" / name).string() + ") is " + std::to_string(c.width) +
                                " x " + std::to_string(c.height) + " pixels, more than 16 screens of the stage " +
                                "(1088 x 672): it is left out"))
        << (traces.records().empty() ? "no trace" : traces.records()[0].message);
  }
}

TEST_F(AssetFolder, MissingAssetsAreReportedByIdAndFileAndGiveNothing) {
  manifest("gone.txt\tassets/gone.txt\tTEXT\ngone.png\tassets/gone.png\tIMAGE\n");
  auto lib = open();
  rt::TraceCapture traces;
  EXPECT_EQ(lib->getText("gone.txt"), std::nullopt);
  EXPECT_EQ(lib->getBytes("never-listed"), nullptr);
  EXPECT_EQ(lib->getBitmapData("gone.png"), nullptr);
  EXPECT_EQ(lib->getSound("never-listed"), nullptr);
  // One trace for each of the four calls, in the order of the calls, so the indexes below match
  // them. A listed asset whose file is missing is reported with its full path, an unlisted one by
  // its id, because no path is known for it.
  ASSERT_EQ(traces.records().size(), 4u);
  EXPECT_NE(traces.records()[0].message.find((dir / "assets/gone.txt").string()), std::string::npos);
  EXPECT_NE(traces.records()[1].message.find("\"never-listed\" is not in the asset manifest"), std::string::npos);
  EXPECT_NE(traces.records()[2].message.find("gone.png"), std::string::npos);
}

TEST_F(AssetFolder, DamagedImagesAndDataFilesAreReportedByNameWithoutACrash) {
  // A real PNG from the build output, whole and cut short.
  std::ifstream in(fs::path(FD_BUILD_DIR) / "assets/graphics/1x/sprite-3-1.png", std::ios::binary);
  const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened gives an empty string here. Stopping at this point keeps the
  // cut copy meaningful, since half of nothing would only repeat the empty picture.
  ASSERT_GT(png.size(), 100u);
  write("assets/good.png", png);
  write("assets/cut.png", png.substr(0, png.size() / 2));
  write("assets/noise.png", "this is not a picture");
  write("assets/empty.png", "");
  write("assets/cut.xml", "<game name=\"x\"><groups><group id=\"1\"");
  write("assets/cut.fnt", "<?xml version=\"1.0\"?>\n<font>\n  <chars count=\"1\">\n    <char id=\"65\" x=");
  write("assets/empty.xml", "");
  manifest("good.png\tassets/good.png\tIMAGE\ncut.png\tassets/cut.png\tIMAGE\nnoise.png\tassets/noise.png\tIMAGE\nempty.png\tassets/empty.png\tIMAGE\n"
           "cut.xml\tassets/cut.xml\tTEXT\ncut.fnt\tassets/cut.fnt\tTEXT\nempty.xml\tassets/empty.xml\tTEXT\n");
  platform::Assets::initialize(open());

  auto good = platform::Assets::getBitmapData("good.png", false);
  ASSERT_NE(good, nullptr);
  EXPECT_EQ(good->width(), 32);
  EXPECT_EQ(good->height(), 32);
  // Neither file has a header to take a size from, so the picture is refused at once, unlike the
  // cut one below, which is handed out first and fails later.
  for (const char* id : {"noise.png", "empty.png"}) {
    rt::TraceCapture traces;
    EXPECT_EQ(platform::Assets::getBitmapData(id, false), nullptr) << id;
    ASSERT_FALSE(traces.records().empty()) << id;
    EXPECT_TRUE(traces.contains(id)) << id << ": " << traces.records()[0].message;
  }
  {
    // The header is whole: the image has its size, and the cut body is found (and traced) when its pixels are
    // first used, transparent.
    rt::TraceCapture traces;
    auto cut = platform::Assets::getBitmapData("cut.png", false);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->width(), 32);
    EXPECT_TRUE(traces.records().empty());
    EXPECT_EQ(cut->getPixel32(31, 31), 0u);
    EXPECT_TRUE(traces.contains("Could not decode image"));
    EXPECT_TRUE(traces.contains("cut.png"));
  }
  struct XmlCase {
    const char* id;
    const char* message;
  };
  for (const XmlCase& c : {XmlCase{"cut.xml", "cut.xml: damaged XML at line 1"}, XmlCase{"cut.fnt", "cut.fnt: damaged XML at line 4"},
                           XmlCase{"empty.xml", "empty.xml: the file is empty"},
                           XmlCase{"missing.xml", "missing.xml: no such asset in the manifest"}}) {
    try {
      platform::Assets::getXml(c.id);
      ADD_FAILURE() << c.id << " parsed";
    } catch (const platform::AssetError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// A whole XML file that cannot be read for want of memory is named as such, not as damaged.
TEST(AssetXml, AFileReadWithNoMemoryLeftIsNotCalledDamaged) {
  const auto allocate = pugi::get_memory_allocation_function();
  const auto release = pugi::get_memory_deallocation_function();
  // From here each allocation by pugixml fails. The functions are global to the process, so the
  // original pair was saved above and is put back before the result is checked; later tests then
  // parse normally even if the check fails.
  pugi::set_memory_management_functions([](size_t) -> void* { return nullptr; }, release);
  std::string said;
  try {
    platform::Assets::parseXml("<game><groups/></game>", "assets/data/game.xml");
  } catch (const platform::AssetError& e) {
    said = e.what();
  }
  pugi::set_memory_management_functions(allocate, release);
  // If parseXml did not throw, the text would still be empty and this comparison would fail, so no
  // separate check for the exception is needed.
  EXPECT_EQ(said, "assets/data/game.xml: not enough memory to read it");
}

// An image file longer than its head is read in two goes: the size at once, the rest with the pixels. Removed in
// between, the image keeps its size in transparent pixels, and its first use says which file could not be read.
TEST_F(AssetFolder, ImagesLongerThanTheirHeadAreReadAgainForTheirPixels) {
  auto noisy = platform::BitmapData::create(64, 64, true, 0);
  uint32_t seed = 12345;
  // Fills the picture with pseudo-random pixels, which PNG can hardly compress: 64 x 64 pixels of
  // 4 bytes are 16384 bytes, well above the 8192 needed below. The seed is fixed and unsigned
  // arithmetic wraps, so each run gets the same picture.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) noisy->setPixel32(x, y, seed = seed * 1664525u + 1013904223u);
  const std::vector<uint8_t> png = noisy->encodePNG();
  // A shorter file would be complete after the first read. Removing it would then change nothing,
  // and the test would no longer reach the second read.
  ASSERT_GT(png.size(), 8192u) << "longer than the head";
  write("assets/kept.png", std::string(png.begin(), png.end()));
  write("assets/removed.png", std::string(png.begin(), png.end()));
  manifest("kept.png\tassets/kept.png\tIMAGE\nremoved.png\tassets/removed.png\tIMAGE\n");
  platform::Assets::initialize(open());
  rt::TraceCapture traces;
  auto kept = platform::Assets::getBitmapData("kept.png", false);
  auto removed = platform::Assets::getBitmapData("removed.png", false);
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(removed, nullptr);
  EXPECT_TRUE(kept->pending());
  EXPECT_EQ(removed->width(), 64);
  // Has to come after the library has read the size and before anything uses the pixels. The other
  // picture keeps its file and shows that the second read works when nothing is disturbed.
  fs::remove(dir / "assets/removed.png");
  EXPECT_EQ(kept->pixels(), platform::BitmapData::fromBytes(png, "kept.png")->pixels());
  // Silence up to here ties the single trace counted below to the removed file.
  EXPECT_TRUE(traces.records().empty());
  EXPECT_EQ(removed->getPixel32(10, 10), 0u);
  EXPECT_EQ(removed->height(), 64);
  ASSERT_EQ(traces.records().size(), 1u);
  EXPECT_NE(traces.records()[0].message.find("Could not read image"), std::string::npos);
  EXPECT_NE(traces.records()[0].message.find("removed.png"), std::string::npos) << traces.records()[0].message;
}

TEST_F(AssetFolder, LiveReloadNeedsTheExactArgument) {
  manifest("a\tassets/a\tTEXT\n");
  // Another case, a second dash, an added value and a missing dash are each refused. The switch
  // must match as a whole, though it may stand behind other arguments, as the next library shows.
  for (const char* arg : {"-LiveReload", "--livereload", "-livereload=1", "livereload"}) EXPECT_FALSE(open({arg})->watching()) << arg;
  auto lib = open({"-x", "-livereload"});
  EXPECT_TRUE(lib->watching());
  EXPECT_GT(lib->lastModified(), 0);
}

TEST_F(AssetFolder, AGrowingModificationTimeReloadsTheManifestAndTellsTheRegistry) {
  manifest("old\tassets/old.txt\tTEXT\n");
  // Has to follow the writing, which itself sets the time to the present. With the manifest dated
  // back before the library opens, a later time can count as newer.
  setModified("manifest", std::chrono::seconds(-100));
  auto lib = open({"-livereload"});
  std::vector<std::string> events;
  lib->eventCallback = [&](platform::AssetLibrary&, const std::string& e) { events.push_back(e); };

  // Rewritten, but not newer: nothing happens.
  manifest("new\tassets/new.txt\tTEXT\n");
  // Gives the rewritten file exactly the time the library already knows. Only the time is
  // compared, so the changed content goes unnoticed until the time grows.
  setModified("manifest", std::chrono::seconds(-100));
  lib->checkManifest();
  EXPECT_FALSE(lib->exists("new"));
  EXPECT_TRUE(events.empty());

  setModified("manifest", std::chrono::seconds(5));
  lib->checkManifest();
  EXPECT_TRUE(lib->exists("new"));
  EXPECT_TRUE(lib->exists("old")) << "ids a newer manifest no longer lists stay registered";
  EXPECT_EQ(lib->typeOf("old"), AssetType::TEXT);
  // One reload gives one event, however many records changed. The callback was set after opening,
  // so the first reading of the manifest is not among the events.
  EXPECT_EQ(events, std::vector<std::string>{"change"});

  // A manifest that disappears leaves everything as it was.
  fs::remove(dir / "manifest");
  lib->checkManifest();
  EXPECT_TRUE(lib->exists("new"));
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(AssetFolder, TheWatchRunsOnTheMainThreadTimerEveryTwoSeconds) {
  // Time is taken over before the library opens, so that its timer counts from 1000. At 2999 the
  // watch is not yet due; one millisecond later, at 3000, the two seconds are full and the newer
  // manifest is read.
  platform::Clock::setManual(true, 1000);
  manifest("old\tassets/old.txt\tTEXT\n");
  setModified("manifest", std::chrono::seconds(-100));
  auto lib = open({"-livereload"});
  manifest("new\tassets/new.txt\tTEXT\n");
  setModified("manifest", std::chrono::seconds(5));
  platform::Clock::advance(1999);
  platform::Timer::checkTimers(platform::Clock::nowMs());
  EXPECT_FALSE(lib->exists("new"));
  platform::Clock::advance(1);
  platform::Timer::checkTimers(platform::Clock::nowMs());
  EXPECT_TRUE(lib->exists("new"));
  lib.reset();
  // The clock is shared by the whole process, so it goes back to real time for the tests that
  // follow.
  platform::Clock::setManual(false);
}

TEST_F(AssetFolder, MusicKindsPlayAsMusicAndFontsComeWithTheirFile) {
  write("assets/fonts/pixel.ttf", "font bytes");
  manifest("song\tassets/m.ogg\tMUSIC\nhit\tassets/h.ogg\tSOUND\nfont\tassets/fonts/pixel.ttf\tFONT\n"
           "lost\tassets/none.ttf\tFONT\n");
  auto lib = open();
  rt::TraceCapture traces;
  struct Case {
    const char* id;
    bool viaGetMusic;
    bool music;
  };
  // getSound follows the kind in the manifest, while getMusic makes music even of an entry listed
  // as SOUND, as the last case shows.
  for (const Case& c : {Case{"song", false, true}, Case{"hit", false, false}, Case{"hit", true, true}}) {
    auto sound = c.viaGetMusic ? lib->getMusic(c.id) : lib->getSound(c.id);
    ASSERT_TRUE(sound) << c.id;
    EXPECT_EQ(sound->isMusic(), c.music) << c.id << (c.viaGetMusic ? " through getMusic" : " through getSound");
  }
  auto font = lib->getFont("font");
  ASSERT_TRUE(font);
  // The file holds plain text and no font, so the name can only come from its path: "pixel.ttf"
  // without folder and ending.
  EXPECT_EQ(font->fontName, "pixel");
  ASSERT_TRUE(font->bytes);
  EXPECT_EQ(std::string(font->bytes->begin(), font->bytes->end()), "font bytes");
  EXPECT_FALSE(lib->getFont("unknown"));
  auto lost = lib->getFont("lost");
  // A listed font whose file is missing still gives a Font, only without bytes, whereas an unknown
  // id gives null. Callers have to check both.
  ASSERT_TRUE(lost);
  EXPECT_FALSE(lost->bytes);

  std::shared_ptr<platform::Font> loaded;
  lib->loadFont("font", [&](const std::any& v) { loaded = std::any_cast<std::shared_ptr<platform::Font>>(v); });
  // Delivery happens inside poll(), so waiting alone would not help. The count ends the loop after
  // about a second if the font does not arrive, and the assertion below then reports it.
  for (int i = 0; i < 500 && !loaded; ++i) {
    lib->poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->fontName, "pixel");
  lib->poll();
}

TEST_F(AssetFolder, AsynchronousLoadsArriveInRequestOrderOnThePollingThread) {
  std::vector<std::string> got;
  const auto collect = collector(got);
  auto lib = openWithThreeTextsRequested(collect);
  rt::TraceCapture traces;
  EXPECT_FALSE(lib->workerRunning()) << "no thread starts before a poll";
  EXPECT_EQ(lib->loadingCount(), 3);
  // The pause gives the worker time to read between polls. 500 rounds of 2 ms limit the wait to
  // about a second, so a lost delivery shows as a failed comparison and not as a hang.
  for (int i = 0; i < 500 && got.size() < 3; ++i) {
    lib->poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(got, (std::vector<std::string>{"1", "2", "<nothing>"}));
  // The failed load counts as well: loadedCount() tells how many requests are finished, not how
  // many succeeded.
  EXPECT_EQ(lib->loadedCount(), 3);
  EXPECT_TRUE(lib->workerRunning());
  lib->poll();  // nothing outstanding: the worker is told to stop
  EXPECT_FALSE(lib->workerRunning());

  // A later request starts a new worker; a request without a handler still counts as delivered.
  lib->loadBytes("one", nullptr);
  // With no handler to notice the delivery, the counter going from 3 to 4 is the only sign that
  // the request was completed.
  for (int i = 0; i < 500 && lib->loadedCount() < 4; ++i) {
    lib->poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(lib->loadedCount(), 4);
}

// A worker that cannot start: the loads are made on the polling thread, still delivered in request order at a
// poll, and so they are from then on.
TEST_F(AssetFolder, AsynchronousLoadsWithNoWorkerAreMadeByThePoll) {
  std::vector<std::string> got;
  const auto collect = collector(got);
  auto lib = openWithThreeTextsRequested(collect);
  rt::TraceCapture traces;
  {
    rt::ThreadRefusal refusal(0);
    EXPECT_TRUE(got.empty()) << "nothing is delivered before a poll";
    // The thread would be started inside poll(), so the refusal has to be in force at this call.
    // No waiting loop is needed, because the same call makes all three loads itself and delivers
    // them before it returns.
    lib->poll();
    // One refused start for three queued loads: the library does not try again for each of them.
    EXPECT_EQ(refusal.refused(), 1);
  }
  EXPECT_EQ(got, (std::vector<std::string>{"1", "2", "<nothing>"}));
  EXPECT_EQ(lib->loadedCount(), 3);
  EXPECT_FALSE(lib->workerRunning());
  EXPECT_TRUE(traces.contains("the loading thread could not start")) << ::testing::PrintToString(traces.messages());

  // Later loads too, though a thread could start now.
  lib->loadText("two", collect);
  lib->poll();
  EXPECT_EQ(got.back(), "2");
  EXPECT_EQ(lib->loadedCount(), 4);
  EXPECT_FALSE(lib->workerRunning());
}

TEST(BuiltAssets, TheLibraryServesTheBuildOutputByItsIds) {
  DefaultAssetLibrary lib(DefaultAssetLibrary::Options{FD_BUILD_DIR, {}});
  ASSERT_TRUE(lib.exists("assets/data/game.xml", AssetType::TEXT));
  auto game = platform::Assets::parseXml(*lib.getText("assets/data/game.xml"), "game.xml");
  EXPECT_STREQ(game->document_element().attribute("name").value(), "FAR DRIFT Fleet Gambit");
  // The frame that measures 32 x 32 in the 1x folder above is 64 x 64 here, at double scale.
  auto strip = lib.getBitmapData("assets/graphics/2x/sprite-3-1.png");
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->width(), 64);
  EXPECT_EQ(strip->height(), 64);
  // Shifting right by 24 leaves only the alpha byte of the pixel, so any opacity at the middle of
  // the frame is enough, whatever its colour.
  EXPECT_NE(strip->getPixel32(32, 32) >> 24, 0u) << "the frame's shape is drawn";
  EXPECT_TRUE(lib.exists("assets/sfx/sound-97.ogg", AssetType::SOUND));
  EXPECT_TRUE(lib.exists("assets/music/sound-970.ogg", AssetType::SOUND));
  // The same file was just found when asked for as SOUND. That is the looser rule of exists(); the
  // kind kept in the manifest is still MUSIC.
  EXPECT_EQ(lib.typeOf("assets/music/sound-970.ogg"), AssetType::MUSIC);
}

}  // namespace
