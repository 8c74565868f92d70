#include "platform/net/URLLoader.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include <curl/curl.h>

#include "platform/Lib.h"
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

struct Registry {
  std::mutex mutex;
  std::vector<std::shared_ptr<URLLoader>> live;  // game thread only
  std::vector<std::thread> workers;              // game thread only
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
  s->body.append(data, size * count);
  return size * count;
}

void run(URLRequest request, std::shared_ptr<URLLoader::Shared> shared) {
  static std::once_flag init;
  std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL* curl = curl_easy_init();
  bool ok = false;
  long status = 0;
  if (curl) {
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, shared.get());
    curl_slist* headers = nullptr;
    if (request.method == "POST") {
      curl_easy_setopt(curl, CURLOPT_POST, 1L);
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.data.c_str());
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.data.size()));
      headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
      curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    }
    if (curl_easy_perform(curl) == CURLE_OK) {
      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
      ok = status >= 200 && status < 300;
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
  }
  std::lock_guard lock(shared->mutex);
  shared->ok = ok;
  shared->status = status;
  shared->done = true;
}

}  // namespace

URLLoader::URLLoader(URLRequest request, Handler onComplete)
    : request_(std::move(request)), onComplete_(std::move(onComplete)), shared_(std::make_shared<Shared>()) {}

std::shared_ptr<URLLoader> URLLoader::load(const URLRequest& request, Handler onComplete) {
  auto loader = std::make_shared<URLLoader>(request, std::move(onComplete));
  loader->shared_->maxBytes = request.maxBytes;
  Registry& r = registry();
  if (r.pollHandler < 0) r.pollHandler = Lib::addPollHandler([] { pump(); });
  r.live.push_back(loader);
  r.workers.emplace_back(run, request, loader->shared_);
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
