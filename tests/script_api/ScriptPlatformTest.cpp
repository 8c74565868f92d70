/*
 * Tests the parts of the Script API that deal with the world outside the game: text escaping,
 * service calls with fixed answers, atlas and listener requests, the browser and HTTP. The HTTP
 * tests talk over loopback sockets to TestServer, which runs on its own thread, while the test's
 * thread plays the game thread. Workers do the transfers, and completions are delivered when
 * runFrames advances the frames, so a test has to keep frames running to see one. Loader state is
 * shared by the whole process, so the fixture joins all workers after each test.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "ApiWorld.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/event/EventMaster.h"
#include "orlinth/event/NativeListener.h"
#include "orlinth/models/GameModel.h"
#include "platform/Lib.h"
#include "platform/Url.h"
#include "platform/display/BitmapData.h"
#include "platform/net/URLLoader.h"
#include "runtime/ThreadStart.h"
#include "runtime/Trace.h"

using namespace orlinth;

namespace {

// A character becomes ~x and its code point in upper-case hex, padded to four digits. For C3 A9
// the lead byte gives 3 and the next one 29: 3 * 64 + 0x29 = 0xE9. Broken input is escaped by the
// same arithmetic: a lone C3 gives 3 * 64 = C0, and FE, FF and a lone A9 keep their low six bits.
TEST(PseudoUnicode, EscapesEveryNonAsciiCharacter) {
  // One input is split into two literals because "a" is a hex digit: written together, C3a would
  // be read as a single escape.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"Caf\xC3\xA9", "Caf~x00E9"},
      {"100\xE2\x82\xAC", "100~x20AC"},
      {"\xF0\x9F\x98\x80", "~x1F600"},
      {"", ""},
      {"plain ASCII, 42!", "plain ASCII, 42!"},
      {"\xC3\xA9\xC3\xBC", "~x00E9~x00FC"},
      {"\xA9", "~x0029"},
      {"x\xC3", "x~x00C0"},
      {"\xC3" "a", "~x00C0a"},  // the run ends at the ASCII byte: its continuation counts as zero bits
      {"\xFE\xFF", "~x003E~x003F"},
  };
  for (const Case& c : cases) EXPECT_EQ(Script::convertToPseudoUnicode(c.in), c.out) << c.out;
}

TEST(PseudoUnicode, RandomBytesAlwaysGiveAscii) {
  // The fixed seed makes every run try the same texts, so the round number printed on failure is
  // enough to find the text again.
  std::mt19937 rng(109);
  for (int i = 0; i < 5000; ++i) {
    std::string text;
    // Lengths run from 0 to 23, so empty texts and sequences cut off at the end come up as well.
    for (size_t k = rng() % 24; k > 0; --k) text.push_back(static_cast<char>(rng() % 256));
    std::string out = Script::convertToPseudoUnicode(text);
    // The loop variable is unsigned on purpose: where char is signed, a byte of 128 or more would
    // be negative and pass the check.
    for (unsigned char c : out) ASSERT_LT(c, 128) << i;
  }
}

TEST(PlatformServices, FixedAnswers) {
  EXPECT_EQ(Script::gameURL(), "");
  EXPECT_EQ(Script::kongregateGetUsername(), "Guest");
  EXPECT_TRUE(Script::kongregateIsGuest());
  EXPECT_EQ(Script::kongregateGetUserID(), 0);
  EXPECT_EQ(Script::gameCenterGetPlayerName(), "None");
  EXPECT_EQ(Script::gameCenterGetPlayerID(), "None");
  EXPECT_FALSE(Script::gameCenterIsAuthenticated());
  EXPECT_FALSE(Script::getGPGConnectionInfo(3));
  // Two calls must give two separate lists, or a script that adds to one would change what the
  // next caller gets.
  auto a = Script::getCompletedGPGQuests(), b = Script::getCompletedGPGQuests();
  EXPECT_TRUE(a->empty());
  EXPECT_NE(a, b);
  // Called by name with the same two arguments whatever the function is for; each has to accept
  // them and return null.
  for (const char* name : {"newgroundsSubmitScore", "vibrate", "showAlert", "setIconBadgeNumber"})
    EXPECT_TRUE(Script::staticFunction(name)("x", 1).isNull()) << name;
  EXPECT_EQ(Script::staticFunction("kongregateGetUsername")().toString(), "Guest");
}

struct ScriptPlatformTest : ::testing::Test {
  apitest::ApiWorld world;
  void TearDown() override {
    // Runs after the test's locals are gone. Joining here keeps a worker from running on into the
    // next test and being counted there.
    platform::URLLoader::joinAll();
    Engine::DEBUG_DRAW = false;
  }
};

TEST_F(ScriptPlatformTest, AtlasRequestsDebugDrawingAndNativeListeners) {
  GameModel::instance->atlases[4] = std::make_shared<Atlas>(4, "ships", false, std::vector<int>{});
  // Both calls only note the id in a set on the engine. Atlas 6 is not registered by this test and
  // its request is still recorded.
  Script::loadAtlas(4);
  Script::unloadAtlas(6);
  EXPECT_EQ(world.engine->atlasesToLoad.count(4), 1u);
  EXPECT_EQ(world.engine->atlasesToUnload.count(6), 1u);
  EXPECT_FALSE(Script::atlasIsLoaded(4));  // only at the next scene load
  // Sets the flag by hand to stand for the scene load, since atlasIsLoaded reports this flag and
  // not the request. An unknown id counts as not loaded.
  GameModel::instance->atlases[4]->active = true;
  EXPECT_TRUE(Script::atlasIsLoaded(4));
  EXPECT_FALSE(Script::atlasIsLoaded(99));

  // Something is drawn first so that the empty layer afterwards proves that switching debug
  // drawing on wipes what was there.
  world.engine->debugLayer->graphics().drawRect(0, 0, 4, 4);
  Script::enableDebugDrawing();
  EXPECT_TRUE(Engine::DEBUG_DRAW);
  EXPECT_TRUE(world.engine->debugLayer->graphics().items().empty());
  Script::disableDebugDrawing();
  EXPECT_FALSE(Engine::DEBUG_DRAW);

  Script script;
  script.addMobileKeyboardListener(2, rt::Value(rt::fn([]() {})));
  // A listener with an empty handler is registered all the same, hence two entries.
  script.addGameCenterListener(5, {});
  ASSERT_EQ(world.engine->tables.nativeListeners->size(), 2u);
  auto first = rt::Conv<std::shared_ptr<NativeListener>>::from(world.engine->tables.nativeListeners->get(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->metaType, EventMaster::TYPE_KEYBOARD);
  EXPECT_EQ(first->type, 2);
}

TEST_F(ScriptPlatformTest, OnlyWebAddressesGoToTheBrowser) {
  std::vector<std::string> opened;
  // The replacement launcher holds a reference to the local list, so the previous one is put back
  // before the assertions: a failing ASSERT leaves the test at once and would skip a later
  // restore.
  auto previous = platform::setUrlLauncher([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  Script::openURLInBrowser("https://example.org/a");
  Script::openURLInBrowser("file:///etc/passwd");
  Script::simpleTweet("I won!", "https://example.org");
  platform::setUrlLauncher(previous);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], "https://example.org/a");
  // The text and the address are joined by a space and then percent-encoded together: the space
  // becomes %20, the exclamation mark %21, and the address's colon and slashes %3A and %2F.
  EXPECT_EQ(opened[1], Script::statusPageAddress + "?status=I%20won%21%20https%3A%2F%2Fexample.org");
}

// A one-connection-at-a-time HTTP server on a free loopback port, answering each request with the body after a
// delay (a negative delay: once release() is called); it records the request lines and bodies it read.
class TestServer {
public:
  TestServer(std::string body, int delayMs) : body_(std::move(body)), delayMs_(delayMs) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zero-initialising leaves the port at 0, which asks the system for a free one. getsockname
    // then reads back which port it chose.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 4);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because serve() uses the listening socket and the members at once.
    thread_ = std::thread([this] { serve(); });
  }
  ~TestServer() {
    // The order matters: release() frees a server waiting without a time limit, the flag ends its
    // loop, and the shutdown wakes a thread blocked in accept. The join comes last because serve()
    // uses the members until it returns.
    release();
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  // The text before the port is 17 characters long, and one test cuts the port out by that number.
  std::string url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  void release() { released_ = true; }
  std::vector<std::string> requests() {
    // Requests are returned as a copy made under the lock, so the test can read them while the
    // server thread adds more.
    std::lock_guard lock(mutex_);
    return requests_;
  }

private:
  void serve() {
    while (!stop_) {
      int c = ::accept(fd_, nullptr, nullptr);
      // Accept fails once the destructor has shut the socket down, and that ends the thread.
      if (c < 0) return;
      std::string in;
      char buf[4096];
      // TCP may deliver a request in pieces, so reading goes on until the blank line has arrived
      // and, after it, as many bytes as Content-Length announces.
      for (;;) {
        ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        in.append(buf, static_cast<size_t>(n));
        size_t head = in.find("\r\n\r\n");
        if (head == std::string::npos) continue;
        size_t length = 0;
        // 16 is the length of the header name with its colon and space. A request without the
        // header keeps length 0 and is complete at the blank line.
        if (size_t at = in.find("Content-Length: "); at != std::string::npos) length = std::stoul(in.substr(at + 16));
        if (in.size() >= head + 4 + length) break;
      }
      {
        std::lock_guard lock(mutex_);
        // Recorded before the answer goes out, so a test that has seen the completion will also
        // find the request.
        requests_.push_back(in);
      }
      if (delayMs_ >= 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_));
      while (delayMs_ < 0 && !released_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      std::string out = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body_.size()) +
                        "\r\nConnection: close\r\n\r\n" + body_;
      ::send(c, out.data(), out.size(), MSG_NOSIGNAL);
      ::close(c);
    }
  }
  std::string body_;
  int delayMs_;
  int fd_ = -1;
  int port_ = 0;
  // Both flags are set by the test's thread and read by the server's, hence atomic.
  std::atomic<bool> stop_{false};
  std::atomic<bool> released_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::string> requests_;
};

// Runs 10 ms game frames (real time passing too) until done() or the time is up.
bool runFrames(const std::function<bool()>& done, int ms) {
  for (int t = 0; t < ms; t += 10) {
    // The real pause lets the workers and the server get on; the frame after it delivers what has
    // finished. The limit counts steps of 10 ms, not the clock, so a slow machine waits longer.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    platform::Lib::advance(10);
    if (done()) return true;
  }
  return false;
}

TEST_F(ScriptPlatformTest, AGetCompletesOnTheGameThreadWithTheBody) {
  TestServer server("hello there", 0);
  const auto gameThread = std::this_thread::get_id();
  std::string body;
  bool onGameThread = false;
  Script::visitURL(server.url("/score"), rt::Value(rt::fn([&](rt::Value event) {
                     body = event.get("target").get("data").toString();
                     onGameThread = std::this_thread::get_id() == gameThread;
                   })));
  // The body doubles as the signal for completion, which works because the server's answer is not
  // empty.
  ASSERT_TRUE(runFrames([&] { return !body.empty(); }, 5000));
  EXPECT_EQ(body, "hello there");
  EXPECT_TRUE(onGameThread);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].substr(0, 15), "GET /score HTTP");

  rt::TraceCapture traces;
  Script::visitURL(server.url(), {});  // the default handler traces the response
  ASSERT_TRUE(runFrames([&] { return traces.contains("Visited URL: hello there"); }, 5000));
}

TEST_F(ScriptPlatformTest, APostSendsItsFormAndALateAnswerCallsNothing) {
  TestServer quick("ok", 0);
  bool done = false;
  Script::postToURL(quick.url("/post"), "name=Ann Lee&score=10", rt::Value(rt::fn([&](rt::Value) { done = true; })));
  ASSERT_TRUE(runFrames([&] { return done; }, 5000));
  const std::string request = quick.requests().at(0);
  EXPECT_EQ(request.substr(0, 4), "POST");
  // Only the value is encoded: the space turns into %20, while & and = remain as separators. The
  // leading blank line shows that the form starts right after the headers.
  EXPECT_NE(request.find("\r\n\r\nname=Ann%20Lee&score=10"), std::string::npos);

  // The answer comes only after the post has given up (500 ms of game time), however slowly the frames run.
  TestServer slow("late", -1);
  bool called = false;
  Script::postToURL(slow.url(), {}, rt::Value(rt::fn([&](rt::Value) { called = true; })));
  // Sixty frames of 10 ms carry game time past the 500 ms limit while the server still holds its
  // answer back.
  runFrames([] { return false; }, 600);
  slow.release();
  // Waits until the worker has really finished with the late answer. Checking sooner would only
  // show that nothing had arrived yet. The extra frames that follow give a wrongly queued
  // completion time to run.
  ASSERT_TRUE(
      runFrames([&] { return !slow.requests().empty() && platform::URLLoader::pendingCount() == 0; }, 3000));
  runFrames([] { return false; }, 200);
  EXPECT_FALSE(called);
}

TEST_F(ScriptPlatformTest, ARefusedConnectionCallsNothingAndTheGameGoesOn) {
  int port;
  {
    // Opened and closed again just to learn a port that nothing listens on, so that the connection
    // below is refused.
    TestServer gone("", 0);
    port = std::stoi(gone.url().substr(17));
  }
  bool called = false;
  Script::visitURL("http://127.0.0.1:" + std::to_string(port) + "/", rt::Value(rt::fn([&](rt::Value) { called = true; })));
  const int before = platform::Lib::frameCount();
  runFrames([] { return platform::URLLoader::pendingCount() == 0; }, 5000);
  runFrames([] { return false; }, 50);
  EXPECT_FALSE(called);
  EXPECT_GT(platform::Lib::frameCount(), before);

  rt::TraceCapture traces;
  // A scheme other than web addresses ends in a trace.
  Script::visitURL("ftp://127.0.0.1/", {});
  EXPECT_TRUE(traces.contains("Cannot open URL."));
}

// Requests no thread can start for: with a worker under way they wait for it and are made after its own; with none
// the request is made on the game thread at once. Every completion still comes at a frame, on the game thread.
TEST_F(ScriptPlatformTest, RequestsNoThreadCanStartForAreStillMadeAndComplete) {
  const auto get = [](const std::string& url) {
    platform::URLRequest request;
    request.url = url;
    return request;
  };
  TestServer held("first", -1);
  TestServer quick("next", 0);
  const auto gameThread = std::this_thread::get_id();
  std::vector<std::string> bodies;
  const auto collect = [&](platform::URLLoader& loader) {
    EXPECT_EQ(std::this_thread::get_id(), gameThread);
    bodies.push_back(loader.data());
  };
  rt::TraceCapture traces;
  {
    // Lets one thread start and refuses those after it. The held server keeps that one worker
    // busy, so requests 2 and 3 find a request under way.
    rt::ThreadRefusal refusal(1);
    platform::URLLoader::load(get(held.url("/1")), collect);  // its worker starts
    platform::URLLoader::load(get(quick.url("/2")), collect);
    platform::URLLoader::load(get(quick.url("/3")), collect);
    EXPECT_EQ(refusal.refused(), 2);
  }
  EXPECT_TRUE(traces.contains("it waits for a request under way")) << ::testing::PrintToString(traces.messages());
  // Frames alone must not set the waiting requests going; only the end of the first one does.
  runFrames([] { return false; }, 100);
  EXPECT_TRUE(quick.requests().empty()) << "made before the worker was free";
  held.release();
  ASSERT_TRUE(runFrames([&] { return bodies.size() == 3; }, 10000));
  EXPECT_EQ(bodies, (std::vector<std::string>{"first", "next", "next"}));
  EXPECT_EQ(platform::URLLoader::pendingCount(), 0u);

  {
    // Now no thread may start, and none is under way since the pending count is 0. The load call
    // blocks until the answer is in, so it has to use the server that answers at once.
    rt::ThreadRefusal refusal(0);
    platform::URLLoader::load(get(quick.url("/4")), collect);
  }
  EXPECT_TRUE(traces.contains("it is made on this thread"));
  // The requests are /2, /3 and /4; the first one went to the other server. The answer to /4 is in
  // but not yet delivered.
  ASSERT_EQ(quick.requests().size(), 3u) << "made by the time load returned";
  EXPECT_EQ(bodies.size(), 3u) << "its completion waits for a frame";
  ASSERT_TRUE(runFrames([&] { return bodies.size() == 4; }, 5000));
  EXPECT_EQ(bodies.back(), "next");
}

// A downloaded PNG reaches the function on the game thread; a body that is no image, a cut file, a header that
// asks for a huge picture and a body over the download limit are traced and call nothing.
TEST_F(ScriptPlatformTest, ImagesFromURLsAreDecodedOnTheGameThreadOrRefused) {
  auto picture = platform::BitmapData::create(3, 2, true, 0xFF204080);
  picture->setPixel32(2, 1, 0x80FF0000);
  const std::vector<uint8_t> encoded = picture->encodePNG();
  const std::string png(encoded.begin(), encoded.end());
  std::string huge = png;  // IHDR width and height: 40000 x 40000
  // PNG stores these sizes with the high byte first: 0x9C40 = 156 * 256 + 64 = 40000. The header's
  // checksum is not updated, so the expected message also shows that the size is judged before the
  // picture is decoded.
  for (int at : {16, 20}) {
    huge[at] = 0, huge[at + 1] = 0, huge[at + 2] = char(0x9C), huge[at + 3] = 0x40;
  }
  // The cut at 40 bytes lies after the signature and IHDR, 8 + 25 = 33 bytes, so the size is
  // readable but the pixels are missing. The last body is one byte over the limit.
  struct Case {
    const char* what;
    std::string body;
    const char* trace;  // null: the image arrives
  } cases[] = {
      {"a PNG", png, nullptr},
      {"text", "<html>no image here</html>", "Could not decode image"},
      {"a cut PNG", png.substr(0, 40), "Could not decode image"},
      {"a huge header", huge, "Downloaded image too large (40000 x 40000)"},
      {"a body over the limit", std::string(Script::maxDownloadBytes + 1, 'x'), "bytes, abandoned"},
  };
  const auto gameThread = std::this_thread::get_id();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestServer server(c.body, 0);
    rt::TraceCapture traces;
    std::shared_ptr<platform::BitmapData> got;
    int calls = 0;
    bool onGameThread = false;
    Script::loadImageFromURL(server.url("/picture.png"), [&](const std::shared_ptr<platform::BitmapData>& image) {
      got = image;
      ++calls;
      onGameThread = std::this_thread::get_id() == gameThread;
    });
    // A refused body calls nothing, so the wait also ends when no request is pending. Requiring a
    // recorded request keeps that from happening before the request has gone out.
    runFrames([&] { return calls > 0 || (!server.requests().empty() && platform::URLLoader::pendingCount() == 0); },
              10000);
    if (!c.trace) {
      ASSERT_EQ(calls, 1);
      EXPECT_TRUE(onGameThread);
      ASSERT_TRUE(got);
      EXPECT_EQ(got->pixels(), picture->pixels());
    } else {
      EXPECT_EQ(calls, 0);
      EXPECT_TRUE(traces.contains(c.trace));
    }
  }
}

// By name: the function receives the image as a value; without a function nothing is asked for.
TEST_F(ScriptPlatformTest, ImageFromURLByName) {
  const std::vector<uint8_t> encoded = platform::BitmapData::create(2, 2, true, 0xFF00FF00)->encodePNG();
  TestServer server(std::string(encoded.begin(), encoded.end()), 0);
  std::shared_ptr<platform::BitmapData> got;
  // Called by name, the image arrives wrapped in a script value and has to be converted back to a
  // bitmap pointer.
  Script::staticFunction("loadImageFromURL")(server.url(), rt::Value(rt::fn([&](rt::Value image) {
    got = rt::Conv<std::shared_ptr<platform::BitmapData>>::from(image);
  })));
  ASSERT_TRUE(runFrames([&] { return got != nullptr; }, 5000));
  EXPECT_EQ(got->getPixel32(1, 1), 0xFF00FF00u);

  rt::TraceCapture traces;
  // The missing function is noticed before any request starts, so the pending count is 0 straight
  // away.
  Script::staticFunction("loadImageFromURL")(server.url(), rt::Value());
  EXPECT_TRUE(traces.contains("loadImageFromURL: no completion function"));
  EXPECT_EQ(platform::URLLoader::pendingCount(), 0u);
}

}  // namespace
