#include "runtime/Trace.h"

#include <cstdio>
#include <utility>

namespace rt {

namespace {
TraceSink& sinkSlot() {
  static TraceSink sink;
  return sink;
}

// Where the calling thread's traces are held back, when a TraceDeferral lives on it.
thread_local std::vector<TraceRecord>* deferredTraces = nullptr;

std::string baseName(const char* path) {
  std::string_view p(path ? path : "");
  auto slash = p.find_last_of('/');
  return std::string(slash == std::string_view::npos ? p : p.substr(slash + 1));
}
}  // namespace

std::string TraceRecord::formatted() const {
  return file + ":" + std::to_string(line) + ": " + message;
}

void trace(std::string_view message, std::source_location where) {
  TraceRecord rec{baseName(where.file_name()), static_cast<int>(where.line()), std::string(message)};
  if (deferredTraces) {
    deferredTraces->push_back(std::move(rec));
    return;
  }
  emitTrace(rec);
}

void emitTrace(const TraceRecord& rec) {
  auto& sink = sinkSlot();
  if (sink) {
    sink(rec);
    return;
  }
  std::string line = rec.formatted();
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

TraceDeferral::TraceDeferral() : previous_(deferredTraces) { deferredTraces = &records_; }

TraceDeferral::~TraceDeferral() { deferredTraces = previous_; }

std::vector<TraceRecord> TraceDeferral::take() { return std::exchange(records_, {}); }

TraceSink setTraceSink(TraceSink sink) {
  auto previous = std::move(sinkSlot());
  sinkSlot() = std::move(sink);
  return previous;
}

TraceCapture::TraceCapture() {
  previous_ = setTraceSink([this](const TraceRecord& r) { records_.push_back(r); });
}

TraceCapture::~TraceCapture() { setTraceSink(std::move(previous_)); }

std::vector<std::string> TraceCapture::messages() const {
  std::vector<std::string> out;
  for (auto& r : records_) out.push_back(r.message);
  return out;
}

bool TraceCapture::contains(std::string_view fragment) const {
  for (auto& r : records_)
    if (r.message.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace rt
