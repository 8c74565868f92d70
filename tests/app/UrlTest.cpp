/*
 * Checks which addresses may go to a browser and what becomes of the rest. A table runs
 * isOpenableUrl over strings it should take or refuse; then openUrlInBrowser is called with a
 * recording launcher in place, so the test sees what is passed on, while a TraceCapture collects
 * the messages about refusals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Url.h"
#include "runtime/Trace.h"

namespace platform {
namespace {

TEST(Url, OnlyHttpAndHttpsAddressesWithAHostAreOpenable) {
  const struct {
    const char* url;
    bool openable;
  } cases[] = {
      {"http://example.com", true},
      {"https://example.com/path?q=1#top", true},
      {"HTTPS://Example.com", true},
      {"http://", false},
      {"https:///etc/passwd", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"example.com", false},
      {"", false},
      {"-http://example.com", false},
      {"httpx://example.com", false},
      {"http://example.com/a b", false},
      {"http://example.com/\n--help", false},
      {"http://example.com/\x7f", false},
      {" http://example.com", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isOpenableUrl(c.url), c.openable) << c.url;
}

TEST(Url, RefusedAddressesAreTracedAndNeverReachTheLauncher) {
  std::vector<std::string> launched;
  setUrlLauncher([&](const std::string& url) {
    launched.push_back(url);
    return true;
  });
  rt::TraceCapture traces;
  EXPECT_FALSE(openUrlInBrowser("file:///home/user/.ssh/id_rsa"));
  EXPECT_TRUE(traces.contains("Refused to open \"file:///home/user/.ssh/id_rsa\""));
  EXPECT_FALSE(openUrlInBrowser("http://x.org/\nforged line"));
  EXPECT_TRUE(traces.contains("http://x.org/?forged line"));  // control characters are not printed raw
  EXPECT_TRUE(openUrlInBrowser("https://store.example.com/app"));
  EXPECT_EQ(launched, std::vector<std::string>{"https://store.example.com/app"});
  // The launcher refers to the local `launched`, so it has to be replaced before this test
  // returns; a later call would write to a vector that is gone.
  setUrlLauncher(nullptr);
}

}  // namespace
}  // namespace platform
