/*
 * Builds a record from each trace and sends it either to the calling thread's deferral or, under
 * one process-wide lock, to the installed sink or standard error. A deferral is found through a
 * thread-local pointer, so it affects only the thread that created it, and it must be destroyed on
 * that thread, innermost first.
 */
#include "runtime/Trace.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace rt {

namespace {
TraceSink& sinkSlot() {
  static TraceSink sink;
  return sink;
}

// Held around the sink and the default print: traces come from the asset loader's worker thread too. Recursive,
// so that a sink may trace.
std::recursive_mutex& sinkLock() {
  static std::recursive_mutex lock;
  return lock;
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
  // Checked here as well as in trace, so records re-sent under an outer deferral stay held back.
  if (deferredTraces) {
    deferredTraces->push_back(rec);
    return;
  }
  std::lock_guard lock(sinkLock());
  auto& sink = sinkSlot();
  if (sink) {
    sink(rec);
    return;
  }
  std::string line = rec.formatted();
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

TraceDeferral::TraceDeferral() : previous_(deferredTraces) { deferredTraces = &records_; }

// Restoring the outer deferral's list lets deferrals nest; records not taken by now are dropped.
TraceDeferral::~TraceDeferral() { deferredTraces = previous_; }

std::vector<TraceRecord> TraceDeferral::take() { return std::exchange(records_, {}); }

TraceSink setTraceSink(TraceSink sink) {
  std::lock_guard lock(sinkLock());
  auto previous = std::move(sinkSlot());
  sinkSlot() = std::move(sink);
  return previous;
}

TraceCapture::TraceCapture() {
  // The sink captures this, so the capture must stay at its address until the destructor replaces
  // the sink. That replacement waits on the sink lock, so no other thread is still inside the
  // lambda when the members go.
  previous_ = setTraceSink([this](const TraceRecord& r) {
    std::lock_guard lock(mutex_);
    records_.push_back(r);
  });
}

TraceCapture::~TraceCapture() { setTraceSink(std::move(previous_)); }

std::vector<std::string> TraceCapture::messages() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (auto& r : records_) out.push_back(r.message);
  return out;
}

bool TraceCapture::contains(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  for (auto& r : records_)
    if (r.message.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace rt
