#pragma once
// Traces: one line per message with its source position, through one replaceable sink. Safe to call from any
// thread: the sink runs under one lock.
#include <functional>
#include <mutex>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct TraceRecord {
  std::string file;  // base name of the source file
  int line = 0;
  std::string message;
  std::string formatted() const;  // "File.cpp:12: message"
};

using TraceSink = std::function<void(const TraceRecord&)>;

void trace(std::string_view message, std::source_location where = std::source_location::current());

// Replaces the sink (null restores the default, which prints to standard error); returns the previous one.
TraceSink setTraceSink(TraceSink sink);

// Sends a record to the sink as it is, source position included (held back like a trace while a TraceDeferral
// lives on this thread).
void emitTrace(const TraceRecord& record);

// Holds back the traces of the thread that creates it while it lives, so that work done on another thread
// can have its traces sent later, in the order the work would have made them on the game thread.
class TraceDeferral {
public:
  TraceDeferral();
  ~TraceDeferral();
  TraceDeferral(const TraceDeferral&) = delete;
  TraceDeferral& operator=(const TraceDeferral&) = delete;
  // The traces held so far, in order; the deferral holds nothing afterwards.
  std::vector<TraceRecord> take();

private:
  std::vector<TraceRecord> records_;
  std::vector<TraceRecord>* previous_;
};

// Collects traces while it lives, for tests; the previous sink is restored on destruction.
class TraceCapture {
public:
  TraceCapture();
  ~TraceCapture();
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;
  // Read only once the traces have stopped coming (messages and contains may be called at any time).
  const std::vector<TraceRecord>& records() const { return records_; }
  std::vector<std::string> messages() const;
  bool contains(std::string_view fragment) const;
  void clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
  }

private:
  mutable std::mutex mutex_;
  std::vector<TraceRecord> records_;
  TraceSink previous_;
};

}  // namespace rt
