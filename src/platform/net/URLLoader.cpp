#include "platform/net/URLLoader.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <dlfcn.h>

#include <curl/curl.h>

#include "platform/Lib.h"
#include "runtime/ThreadStart.h"
#include "runtime/Trace.h"

namespace platform {

// What the worker and the game thread share for one request.
struct URLLoader::Shared {
  std::mutex mutex;
  bool done = false;     // the worker has finished
  bool ok = false;       // a 2xx response arrived
  std::atomic<bool> closed{false};
  bool tooLarge = false;  // the body passed the request's limit
  size_t maxBytes = 0;
  std::string body;
  long status = 0;
};

namespace {

constexpr long kTimeoutSeconds = 20;

// libcurl, opened on the first request rather than linked: loading it and its own libraries at start-up costs
// tens of milliseconds that most runs never use. Only the calls made here; curl.h gives the types.
struct Curl {
  CURLcode (*global_init)(long);
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_perform)(CURL*);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  void (*easy_cleanup)(CURL*);
  curl_slist* (*slist_append)(curl_slist*, const char*);
  void (*slist_free_all)(curl_slist*);
};

template <typename F>
bool bind(void* library, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(library, name));
  return out != nullptr;
}

// The library, opened and initialised once; null (traced once) when it is not installed.
const Curl* curl() {
  static const Curl* loaded = [] () -> const Curl* {
    static Curl c;
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      const char* why = dlerror();
      rt::trace(std::string("Web requests are off: libcurl.so.4 could not be loaded (") + (why ? why : "not found") +
                "); install libcurl4");
      return nullptr;
    }
    const bool all = bind(library, "curl_global_init", c.global_init) && bind(library, "curl_easy_init", c.easy_init) &&
                     bind(library, "curl_easy_setopt", c.easy_setopt) &&
                     bind(library, "curl_easy_perform", c.easy_perform) &&
                     bind(library, "curl_easy_getinfo", c.easy_getinfo) &&
                     bind(library, "curl_easy_cleanup", c.easy_cleanup) &&
                     bind(library, "curl_slist_append", c.slist_append) &&
                     bind(library, "curl_slist_free_all", c.slist_free_all);
    if (!all) {
      rt::trace("Web requests are off: libcurl.so.4 lacks a call this program needs");
      return nullptr;
    }
    if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      rt::trace("Web requests are off: libcurl could not be initialised");
      return nullptr;
    }
    return &c;
  }();
  return loaded;
}

struct Registry {
  std::mutex mutex;
  std::vector<std::shared_ptr<URLLoader>> live;  // game thread only
  std::vector<std::thread> workers;              // game thread only
  // Requests no worker could be started for: a worker that is done with its own takes the next (under mutex).
  std::deque<std::pair<URLRequest, std::shared_ptr<URLLoader::Shared>>> waiting;
  int busy = 0;  // workers that may still take a waiting request (under mutex)
  int pollHandler = -1;
  ~Registry() { URLLoader::joinAll(); }
};

Registry& registry() {
  static Registry r;
  return r;
}

size_t collect(char* data, size_t size, size_t count, void* out) {
  auto* s = static_cast<URLLoader::Shared*>(out);
  if (s->closed.load()) return 0;  // abandoned: stop the transfer
  std::lock_guard lock(s->mutex);
  if (s->maxBytes && s->body.size() + size * count > s->maxBytes) {
    s->tooLarge = true;
    return 0;  // stops the transfer: the request fails
  }
  try {
    s->body.append(data, size * count);
  } catch (const std::bad_alloc&) {
    return 0;  // no room for it: the request fails
  }
  return size * count;
}

// Makes the request: true for a 2xx response, its status in `status`. Nothing raises once the handle is made.
bool perform(const URLRequest& request, URLLoader::Shared& shared, long& status) {
  // Opened under a lock: the first requests may come from several workers at once.
  static std::mutex opening;
  const Curl* lib;
  {
    std::lock_guard lock(opening);
    lib = curl();
  }
  const std::string contentType = "Content-Type: " + request.contentType;
  CURL* handle = lib ? lib->easy_init() : nullptr;
  if (!handle) return false;
  const Curl& c = *lib;
  c.easy_setopt(handle, CURLOPT_URL, request.url.c_str());
  c.easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  c.easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  c.easy_setopt(handle, CURLOPT_TIMEOUT, kTimeoutSeconds);
  c.easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  c.easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
  c.easy_setopt(handle, CURLOPT_WRITEFUNCTION, collect);
  c.easy_setopt(handle, CURLOPT_WRITEDATA, &shared);
  curl_slist* headers = nullptr;
  if (request.method == "POST") {
    c.easy_setopt(handle, CURLOPT_POST, 1L);
    c.easy_setopt(handle, CURLOPT_POSTFIELDS, request.data.c_str());
    c.easy_setopt(handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.data.size()));
    headers = c.slist_append(headers, contentType.c_str());
    c.easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
  }
  bool ok = false;
  if (c.easy_perform(handle) == CURLE_OK) {
    c.easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    ok = status >= 200 && status < 300;
  }
  c.slist_free_all(headers);
  c.easy_cleanup(handle);
  return ok;
}

// The request, made on this thread; with no memory for it, it fails.
void run(const URLRequest& request, const std::shared_ptr<URLLoader::Shared>& shared) {
  bool ok = false;
  long status = 0;
  try {
    ok = perform(request, *shared, status);
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  std::lock_guard lock(shared->mutex);
  shared->ok = ok;
  shared->status = status;
  shared->done = true;
}

// A worker: its own request, then those left waiting for one.
void serve(URLRequest request, std::shared_ptr<URLLoader::Shared> shared) {
  Registry& r = registry();
  for (;;) {
    run(request, shared);
    std::lock_guard lock(r.mutex);
    if (r.waiting.empty()) {
      --r.busy;
      return;
    }
    request = std::move(r.waiting.front().first);
    shared = std::move(r.waiting.front().second);
    r.waiting.pop_front();
  }
}

}  // namespace

URLLoader::URLLoader(URLRequest request, Handler onComplete)
    : request_(std::move(request)), onComplete_(std::move(onComplete)), shared_(std::make_shared<Shared>()) {}

std::shared_ptr<URLLoader> URLLoader::load(const URLRequest& request, Handler onComplete) {
  auto loader = std::make_shared<URLLoader>(request, std::move(onComplete));
  loader->shared_->maxBytes = request.maxBytes;
  Registry& r = registry();
  if (r.pollHandler < 0) r.pollHandler = Lib::addPollHandler([] { pump(); });
  // Room first: once its thread runs, the worker is kept whatever the memory.
  if (r.workers.size() == r.workers.capacity()) r.workers.reserve(std::max<size_t>(4, 2 * r.workers.size()));
  r.live.push_back(loader);
  {
    std::lock_guard lock(r.mutex);
    ++r.busy;
  }
  rt::ThreadStart start = rt::startThread(serve, request, loader->shared_);
  if (start) {
    r.workers.push_back(std::move(start.thread));
    return loader;
  }
  bool queued = false;
  {
    std::lock_guard lock(r.mutex);
    --r.busy;
    if (r.busy > 0) {
      r.waiting.emplace_back(request, loader->shared_);
      queued = true;
    }
  }
  rt::trace("Web request: no thread could start for it (" + start.error.message() + "); " +
            (queued ? "it waits for a request under way: " : "it is made on this thread: ") + request.url);
  if (!queued) run(request, loader->shared_);
  return loader;
}

void URLLoader::close() { shared_->closed = true; }
bool URLLoader::isClosed() const { return shared_->closed.load(); }

void URLLoader::pump() {
  Registry& r = registry();
  // Take the finished requests out first: a completion may start new ones.
  std::vector<std::shared_ptr<URLLoader>> finished;
  for (auto it = r.live.begin(); it != r.live.end();) {
    bool done;
    {
      std::lock_guard lock((*it)->shared_->mutex);
      done = (*it)->shared_->done;
    }
    if (done) {
      finished.push_back(*it);
      it = r.live.erase(it);
    } else {
      ++it;
    }
  }
  if (r.live.empty()) joinAll();
  for (auto& loader : finished) {
    Shared& s = *loader->shared_;
    if (s.tooLarge && !s.closed.load())
      rt::trace("URL response longer than " + std::to_string(s.maxBytes) + " bytes, abandoned: " +
                loader->request_.url);
    if (s.closed.load() || !s.ok) continue;
    loader->data_ = std::move(s.body);
    loader->status_ = s.status;
    if (loader->onComplete_) loader->onComplete_(*loader);
  }
}

size_t URLLoader::pendingCount() { return registry().live.size(); }

void URLLoader::joinAll() {
  Registry& r = registry();
  for (auto& w : r.workers)
    if (w.joinable()) w.join();
  r.workers.clear();
}

std::string URLLoader::urlEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

}  // namespace platform
