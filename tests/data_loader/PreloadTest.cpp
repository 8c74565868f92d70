// The start-up preload of MyAssets: keys, paths, value kinds and progress values over the 433 steps, and the same
// outcome whether one worker or many decode the images.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "FixtureSupport.h"
#include "orlinth/Data.h"
#include "platform/ImagePreload.h"
#include "runtime/Registry.h"
#include "runtime/ThreadStart.h"
#include "runtime/Trace.h"
#include "scripts/MyAssets.h"
#include "scripts/MyAssetsTable.h"

using namespace orlinth;

TEST(PreloadTest, KeysPathsAndProgress) {
  fixture::DataDir dir("basic");
  dir.writeImage("assets/graphics/2x/sprite-3-1.png", 6, 2);
  dir.write("assets/graphics/2x/font-42.fnt", "<font/>");
  fixture::useFolder(dir.root());
  Engine::IMG_BASE = "2x";
  auto data = std::make_shared<Data>();
  Data::instance = data;
  std::vector<int> progress;
  data->onProgress = [&](int p) { progress.push_back(p); };

  AssetMap assets;
  scripts::MyAssets loader;
  loader.loadResources(assets);

  EXPECT_EQ(assets.size(), 1038u);
  auto* image = std::get_if<platform::BitmapDataPtr>(&assets["3-1.png"]);
  ASSERT_TRUE(image && *image);
  EXPECT_EQ((*image)->width(), 6);
  auto* text = std::get_if<std::string>(&assets["42.fnt"]);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "<font/>");
  // Files that are not there are entered empty.
  ASSERT_TRUE(assets.count("402-0.png"));
  EXPECT_FALSE(std::get<platform::BitmapDataPtr>(assets["402-0.png"]));
  EXPECT_FALSE(assets.count("36-7.png"));  // sprite 36 has no animation 7
  EXPECT_TRUE(assets.count("1092-51.png"));

  ASSERT_EQ(progress.size(), 433u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(progress[i], 15) << i;
  EXPECT_EQ(progress[20], 16);
  EXPECT_EQ(progress[40], 17);
  EXPECT_EQ(progress[431], 37);
  EXPECT_EQ(progress[432], 37);
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_LE(progress[i - 1], progress[i]);

  Data::reset();
  platform::Assets::reset();
}

// By name the preload fills the map it is given: images as bitmap values, font descriptions as texts.
TEST(PreloadTest, ByNameTheGivenMapIsFilled) {
  fixture::DataDir dir("basic");
  dir.writeImage("assets/graphics/2x/sprite-3-1.png", 6, 2);
  dir.write("assets/graphics/2x/font-42.fnt", "<font/>");
  fixture::useFolder(dir.root());
  Engine::IMG_BASE = "2x";
  Data::instance = std::make_shared<Data>();
  rt::ObjectPtr loader = rt::Registry::instance().create("scripts.MyAssets", {});
  ASSERT_TRUE(loader);
  auto map = rt::newMap();
  const rt::Value arg(map);
  loader->callMethod(rt::Name("loadResources"), rt::Args(&arg, 1));
  auto image = rt::Conv<platform::BitmapDataPtr>::from(map->get(rt::Value("3-1.png")));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width(), 6);
  EXPECT_EQ(map->get(rt::Value("42.fnt")).toString(), "<font/>");
  EXPECT_TRUE(map->get(rt::Value("402-0.png")).isNull()) << "a file that is not there";
  Data::reset();
  platform::Assets::reset();
}

namespace {

// What one preload leaves behind: the map, the progress reports and every trace in the order it reached the sink.
struct PreloadRun {
  AssetMap assets;
  std::vector<int> progress;
  std::vector<std::string> traces;  // "File.cpp:12: message"
};

// Images of several sizes, three damaged PNGs spread over the list (step 1, a background, a late sprite) and a
// font description; everything else is missing.
struct PreloadWorkers : ::testing::Test {
  void SetUp() override {
    const std::pair<const char*, int> images[] = {
        {"sprite-3-1.png", 6},     {"sprite-13-1.png", 40},  {"sprite-13-2.png", 3},   {"sprite-78-41.png", 64},
        {"tileset-43.png", 128},   {"font-42.png", 16},      {"sprite-1092-51.png", 9}, {"background-403-0.png", 200}};
    for (auto [file, side] : images) dir.writeImage(std::string("assets/graphics/2x/") + file, side, side / 2 + 1);
    dir.write("assets/graphics/2x/font-42.fnt", "<font/>");
    dir.write("assets/graphics/2x/sprite-7-1.png", "not a png at all");
    std::string truncated = "\x89PNG\r\n\x1a\n";
    truncated += std::string(40, 'x');
    dir.write("assets/graphics/2x/sprite-537-0.png", truncated);
    dir.write("assets/graphics/2x/background-410-0.png", std::string("\x89PNG\r\n\x1a\n", 8));
  }
  void TearDown() override {
    platform::ImagePreload::workers = 0;
    Data::reset();
    platform::Assets::reset();
  }

  PreloadRun run(int workers) {
    fixture::useFolder(dir.root());
    Engine::IMG_BASE = "2x";
    platform::ImagePreload::workers = workers;
    auto data = std::make_shared<Data>();
    Data::instance = data;
    PreloadRun out;
    rt::TraceCapture capture;
    // A trace from the game thread at every report, so that the workers' traces must fall between the right ones.
    data->onProgress = [&](int p) {
      out.progress.push_back(p);
      rt::trace("progress " + std::to_string(p));
    };
    scripts::MyAssets loader;
    loader.loadResources(out.assets);
    for (const rt::TraceRecord& r : capture.records()) out.traces.push_back(r.formatted());
    Data::reset();
    return out;
  }

  fixture::DataDir dir{"basic"};
};

// No image, or one of 0 x 0 (what a library gives for a file it cannot decode).
bool empty(const platform::BitmapDataPtr& image) { return !image || (image->width() == 0 && image->height() == 0); }

// Whether a decoding failure of the file in the 2x folder was traced.
bool traced(const PreloadRun& run, const std::string& file) {
  for (const std::string& t : run.traces)
    if (t.find("Could not decode image") != std::string::npos && t.find("/2x/" + file) != std::string::npos) return true;
  return false;
}

// Every key of `one` is in `other` with the same kind of value, the same text or an image of the same pixels.
void expectSameAssets(const AssetMap& one, const AssetMap& other) {
  ASSERT_EQ(other.size(), one.size());
  for (const auto& [key, value] : one) {
    auto it = other.find(key);
    ASSERT_NE(it, other.end()) << key;
    ASSERT_EQ(it->second.index(), value.index()) << key;
    if (auto* image = std::get_if<platform::BitmapDataPtr>(&value)) {
      const auto& theirs = std::get<platform::BitmapDataPtr>(it->second);
      ASSERT_EQ(bool(*image), bool(theirs)) << key;
      if (*image) {
        EXPECT_EQ((*image)->width(), theirs->width()) << key;
        EXPECT_EQ((*image)->height(), theirs->height()) << key;
        EXPECT_EQ((*image)->pixels(), theirs->pixels()) << key;
      }
    } else if (auto* text = std::get_if<std::string>(&value)) {
      EXPECT_EQ(*text, std::get<std::string>(it->second)) << key;
    }
  }
}

}  // namespace

TEST_F(PreloadWorkers, OneWorkerAndManyGiveTheSameMapProgressAndTraces) {
  const PreloadRun one = run(1);
  const PreloadRun many = run(8);

  EXPECT_EQ(one.progress, many.progress);
  EXPECT_EQ(one.traces, many.traces);
  ASSERT_EQ(one.assets.size(), 1038u);
  expectSameAssets(one.assets, many.assets);
  auto size = [&](const char* key) {
    const auto& image = std::get<platform::BitmapDataPtr>(many.assets.at(key));
    return image ? std::make_pair(image->width(), image->height()) : std::make_pair(-1, -1);
  };
  EXPECT_EQ(size("78-41.png"), std::make_pair(64, 33));
  EXPECT_EQ(size("403-0.png"), std::make_pair(200, 101));
  EXPECT_EQ(std::get<std::string>(many.assets.at("42.fnt")), "<font/>");
}

// Workers the system will not start (no room for their stacks, a limit on processes): those that started decode
// the whole list, and with none each image is read as it is taken. The map, the progress and the traces are those
// of one worker, with the shortfall traced.
TEST_F(PreloadWorkers, WorkersThatCannotStartLeaveTheSameMapProgressAndTraces) {
  const PreloadRun one = run(1);
  for (int allowed : {0, 1, 3}) {
    SCOPED_TRACE(testing::Message() << allowed << " workers start");
    PreloadRun short_;
    {
      rt::ThreadRefusal refusal(allowed);
      short_ = run(8);
      EXPECT_GT(refusal.refused(), 0);
    }
    std::vector<std::string> traces;
    bool told = false;
    for (const std::string& t : short_.traces) {
      if (t.find("Image preload: ") != std::string::npos)
        told = true;
      else
        traces.push_back(t);
    }
    EXPECT_TRUE(told) << ::testing::PrintToString(short_.traces);
    EXPECT_EQ(short_.progress, one.progress);
    EXPECT_EQ(traces, one.traces);
    expectSameAssets(one.assets, short_.assets);
  }
}

TEST_F(PreloadWorkers, DamagedPngsAreTracedInListOrderAndEnteredEmpty) {
  const PreloadRun many = run(8);
  const char* damaged[] = {"sprite-7-1.png", "background-410-0.png", "sprite-537-0.png"};  // in list order
  const char* keys[] = {"7-1.png", "410-0.png", "537-0.png"};
  size_t last = 0;
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(traced(many, damaged[i])) << damaged[i];
    auto at = std::find_if(many.traces.begin(), many.traces.end(), [&](const std::string& t) {
      return t.find(std::string("/2x/") + damaged[i]) != std::string::npos;
    });
    ASSERT_NE(at, many.traces.end());
    const size_t pos = static_cast<size_t>(at - many.traces.begin());
    EXPECT_GT(pos, last) << damaged[i] << " is traced after the file before it";
    last = pos;
    ASSERT_TRUE(many.assets.count(keys[i]));
    EXPECT_TRUE(empty(std::get<platform::BitmapDataPtr>(many.assets.at(keys[i])))) << keys[i];
  }
  // Sprite 7 is step 1: its trace comes after the first report and before the second.
  EXPECT_NE(many.traces[0].find(": progress 15"), std::string::npos) << many.traces[0];
  EXPECT_NE(many.traces[1].find("/2x/sprite-7-1.png"), std::string::npos) << many.traces[1];
  // The preload went on past every damaged file.
  ASSERT_EQ(many.progress.size(), 433u);
  EXPECT_EQ(many.progress.back(), 37);
  EXPECT_TRUE(std::get<platform::BitmapDataPtr>(many.assets.at("1092-51.png")));
}

// A PNG whose body is damaged (its header is fine) is entered at its header's size without a trace; the trace
// comes with the first use of its pixels.
TEST_F(PreloadWorkers, DamagedBodyIsEnteredAtItsSizeAndTracedOnFirstUse) {
  std::string png;
  {
    std::ifstream in(dir.root() / "assets/graphics/2x/sprite-13-1.png", std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_GT(png.size(), 45u);
  dir.write("assets/graphics/2x/sprite-13-1.png", png.substr(0, 45));  // the header and a few bytes of IDAT
  const PreloadRun many = run(8);
  const auto& image = std::get<platform::BitmapDataPtr>(many.assets.at("13-1.png"));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width(), 40);
  EXPECT_EQ(image->height(), 21);
  EXPECT_FALSE(traced(many, "sprite-13-1.png"));
  rt::TraceCapture capture;
  EXPECT_EQ(image->getPixel32(39, 20), 0u);
  EXPECT_TRUE(capture.contains("Could not decode image"));
  EXPECT_TRUE(capture.contains("/2x/sprite-13-1.png"));
}

// Fewer workers than asked for (a later start refused) or none: the images still come back in list order with
// their traces, and have their pixels once decoding is finished.
TEST(ImagePreloadTest, WorkersThatCannotStartLeaveNoImageBehind) {
  fixture::DataDir dir("basic");
  dir.writeImage("a.png", 3, 1);
  dir.write("bad.png", "junk");
  dir.writeImage("c.png", 5, 2);
  fixture::useFolder(dir.root());
  const auto picture = platform::BitmapData::loadFromFile((dir.root() / "c.png").string());
  platform::ImagePreload::workers = 3;
  struct Case {
    int allowed;
    const char* told;
  };
  for (const Case c : {Case{0, "no decoding worker could start"}, Case{2, "2 of 3 decoding workers started"}}) {
    SCOPED_TRACE(c.told);
    rt::TraceCapture capture;
    std::optional<platform::ImagePreload> preload;
    {
      rt::ThreadRefusal refusal(c.allowed);
      preload.emplace(std::vector<std::string>{"a.png", "bad.png", "c.png", "c.png"});
    }
    EXPECT_EQ(preload->workerCount(), static_cast<size_t>(c.allowed));
    EXPECT_TRUE(capture.contains(c.told)) << ::testing::PrintToString(capture.messages());
    capture.clear();
    auto a = preload->take();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->width(), 3);
    EXPECT_TRUE(capture.records().empty());
    EXPECT_TRUE(empty(preload->take()));
    EXPECT_TRUE(capture.contains("bad.png"));
    auto first = preload->take(), second = preload->take();
    ASSERT_TRUE(first && second);
    preload->decodeInBackground();
    preload->finishDecoding();
    EXPECT_FALSE(a->pending() || first->pending() || second->pending());
    EXPECT_EQ(second->pixels(), picture->pixels());
    // Gone as a whole: a hold's end afterwards wakes no worker of it.
    preload.reset();
    platform::ImagePreload::holdBackground(true);
    platform::ImagePreload::holdBackground(false);
  }
  platform::ImagePreload::workers = 0;
  Data::reset();
  platform::Assets::reset();
}

TEST(ImagePreloadTest, HandsImagesBackInListOrderWithTheirTraces) {
  fixture::DataDir dir("basic");
  dir.writeImage("a.png", 3, 1);
  dir.write("bad.png", "junk");
  dir.writeImage("c.png", 5, 2);
  fixture::useFolder(dir.root());
  platform::ImagePreload::workers = 3;
  {
    rt::TraceCapture capture;
    platform::ImagePreload preload({"a.png", "bad.png", "missing.png", "c.png"});
    EXPECT_EQ(preload.workerCount(), 3u);
    EXPECT_EQ(preload.take()->width(), 3);
    EXPECT_TRUE(capture.records().empty()) << "the damaged file's trace waits for its turn";
    EXPECT_TRUE(empty(preload.take()));
    ASSERT_EQ(capture.records().size(), 1u);
    EXPECT_NE(capture.records()[0].message.find("bad.png"), std::string::npos);
    EXPECT_EQ(capture.records()[0].file, "BitmapData.cpp");
    EXPECT_FALSE(preload.take());
    EXPECT_EQ(preload.take()->width(), 5);
    EXPECT_FALSE(preload.take()) << "past the end";
  }
  {
    // Taken by index, in any order, each once.
    platform::ImagePreload preload({"a.png", "c.png"});
    EXPECT_EQ(preload.takeAt(1)->width(), 5);
    EXPECT_EQ(preload.takeAt(0)->width(), 3);
    EXPECT_FALSE(preload.takeAt(1)) << "taken before";
    EXPECT_FALSE(preload.takeAt(2)) << "past the end";
  }
  {
    // Dropped half-way: the workers stop and nothing is left running.
    platform::ImagePreload preload({"a.png", "c.png", "a.png", "c.png"});
    EXPECT_EQ(preload.take()->width(), 3);
  }
  const auto picture = platform::BitmapData::loadFromFile((dir.root() / "c.png").string());
  {
    // Once taking is over the workers decode the pixels of what was taken; the rest is dropped.
    platform::ImagePreload preload({"a.png", "c.png", "c.png"});
    auto a = preload.take(), c = preload.take();
    EXPECT_TRUE(a->pending() && c->pending()) << "nothing decodes pixels before";
    preload.decodeInBackground();
    for (int i = 0; i < 60000 && (a->pending() || c->pending()); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(a->pending());
    EXPECT_FALSE(c->pending());
    EXPECT_EQ(c->pixels(), picture->pixels());
    EXPECT_FALSE(preload.take()) << "dropped";
  }
  {
    // Dropped while its workers decode: they stop, and what they did not reach decodes on use.
    std::optional<platform::ImagePreload> preload;
    preload.emplace(std::vector<std::string>(200, "c.png"));
    std::vector<platform::BitmapDataPtr> images;
    for (size_t i = 0; i < preload->size(); ++i) images.push_back(preload->take());
    preload->decodeInBackground();
    preload.reset();
    for (const auto& image : images) EXPECT_EQ(image->pixels(), picture->pixels());
  }
  {
    // Held, as while a window makes its first frame: the workers decode nothing in the background until the hold
    // ends, and a first use meanwhile decodes on its own thread.
    platform::ImagePreload::holdBackground(true);
    platform::ImagePreload preload({"a.png", "c.png", "c.png"});
    auto a = preload.take(), c = preload.take(), used = preload.take();
    preload.decodeInBackground();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(a->pending() && c->pending() && used->pending()) << "held";
    EXPECT_EQ(used->pixels(), picture->pixels());
    platform::ImagePreload::holdBackground(false);
    for (int i = 0; i < 60000 && (a->pending() || c->pending()); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(a->pending());
    EXPECT_EQ(c->pixels(), picture->pixels());
  }
  const auto decodedWithin = [](const platform::BitmapDataPtr& image) {
    for (int i = 0; i < 60000 && image->pending(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return !image->pending();
  };
  {
    // Asked for once taking is over: only those are decoded, and the workers wait for more until the preload ends.
    platform::ImagePreload preload({"a.png", "c.png", "c.png", "a.png"});
    auto a = preload.take(), c = preload.take(), unused = preload.take();
    preload.decodeSoon({c});
    EXPECT_TRUE(decodedWithin(c));
    EXPECT_TRUE(a->pending() && unused->pending());
    EXPECT_FALSE(preload.take()) << "dropped";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    preload.decodeSoon({a, c});
    EXPECT_TRUE(decodedWithin(a));
    EXPECT_TRUE(unused->pending());
    EXPECT_EQ(c->pixels(), picture->pixels());
  }
  {
    // Abandoned at the program's end: it does not wait for the decodes under way, and what the workers did not
    // reach decodes on use.
    auto preload = std::make_unique<platform::ImagePreload>(std::vector<std::string>(200, "c.png"));
    std::vector<platform::BitmapDataPtr> images;
    for (size_t i = 0; i < preload->size(); ++i) images.push_back(preload->take());
    preload->decodeSoon(images);
    platform::ImagePreload::abandon(std::move(preload));
    for (const auto& image : images) EXPECT_EQ(image->pixels(), picture->pixels());
  }
  platform::ImagePreload::workers = 0;
  Data::reset();
  platform::Assets::reset();
}
