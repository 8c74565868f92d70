/*
 * Hands web addresses to the desktop's browser. openUrlInBrowser first checks the address with
 * isOpenableUrl, then gives it to the launcher set through setUrlLauncher, or to SDL when none is
 * set. That launcher is one process-wide object.
 */
#include "platform/Url.h"

#include <SDL.h>

#include "runtime/Trace.h"

namespace platform {
namespace {

// Only text is lowered, so prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// SDL starts the desktop's opener without a shell and reaps it.
bool openWithSdl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    rt::trace("Could not open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

// The address as it may appear in a trace: control characters shown as '?'.
std::string printable(std::string_view url) {
  std::string out(url.substr(0, 200));
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return out;
}

UrlLauncher& launcher() {
  static UrlLauncher current;
  return current;
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
  size_t rest = 0;
  if (startsWithNoCase(url, "https://")) {
    rest = 8;
  } else if (startsWithNoCase(url, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  if (url.size() == rest || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
  // Unsigned, so bytes from 0x80 up pass instead of comparing as negative.
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

bool openUrlInBrowser(const std::string& url) {
  if (!isOpenableUrl(url)) {
    rt::trace("Refused to open \"" + printable(url) + "\": only http and https addresses are opened");
    return false;
  }
  if (launcher()) return launcher()(url);
  return openWithSdl(url);
}

// Returns the replaced launcher, so a caller can put it back.
UrlLauncher setUrlLauncher(UrlLauncher next) {
  UrlLauncher previous = std::move(launcher());
  launcher() = std::move(next);
  return previous;
}

}  // namespace platform
