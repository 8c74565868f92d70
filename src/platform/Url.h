#pragma once
// Opening web addresses in the system browser: only http and https addresses, started without a shell.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// True for an http:// or https:// address (scheme in any case) with a host and no spaces or control characters.
bool isOpenableUrl(std::string_view url);

// Hands an openable address to the system browser (SDL_OpenURL). Anything else is refused with a trace. Returns
// whether the browser was started.
bool openUrlInBrowser(const std::string& url);

// The launcher that starts the browser; tests replace it. An empty one restores SDL_OpenURL. Returns the previous one.
using UrlLauncher = std::function<bool(const std::string& url)>;
UrlLauncher setUrlLauncher(UrlLauncher launcher);

}  // namespace platform
