#pragma once
// URLLoader: one HTTP request (GET, or POST with a form body) made on a worker thread with libcurl, which is
// opened on the first request (a request fails, traced, when it is not installed). Its completion
// call runs on the game thread, at the start of a frame (a Lib poll handler), and only for a response that came
// back with a 2xx status; a failed request (no connection, an error status, a timeout) calls nothing. close()
// abandons the request: its completion is never called, whenever the response arrives. When no thread can start
// for a request, it waits for a worker under way to take it after its own, or with none, is made on the calling
// thread (its completion still comes at a frame's start). Game thread only, except for the workers, which touch
// nothing but their requests' own shared state and the queue of those waiting.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace platform {

struct URLRequest {
  std::string url;
  std::string method = "GET";  // "GET" or "POST"
  std::string data;            // the POST body; empty: none
  std::string contentType = "application/x-www-form-urlencoded";
  size_t maxBytes = 0;  // a longer response body is abandoned and traced; 0: no limit
};

class URLLoader {
public:
  using Handler = std::function<void(URLLoader&)>;

  // Starts the request at once. The loader stays alive until its completion has run or it was closed.
  static std::shared_ptr<URLLoader> load(const URLRequest& request, Handler onComplete);

  // Abandons the request.
  void close();
  bool isClosed() const;

  const URLRequest& request() const { return request_; }
  // The response body and status, once complete.
  const std::string& data() const { return data_; }
  long status() const { return status_; }

  // Delivers the completions that have arrived (the frame's poll handler runs it; tests may call it).
  static void pump();
  // Requests still running or waiting for delivery.
  static size_t pendingCount();
  // Waits for every worker to end (at most the request time-out); completions are not delivered.
  static void joinAll();

  // Form text "name=value&..." with both sides percent-encoded (RFC 3986 unreserved characters kept).
  static std::string urlEncode(const std::string& text);

  struct Shared;
  URLLoader(URLRequest request, Handler onComplete);

private:
  URLRequest request_;
  Handler onComplete_;
  std::string data_;
  long status_ = 0;
  std::shared_ptr<Shared> shared_;
};

}  // namespace platform
