#pragma once
// Traces: one line per message with its source position, through one replaceable sink.
#include <functional>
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

// Replaces the sink (null restores the default, which prints to stdout); returns the previous one.
TraceSink setTraceSink(TraceSink sink);

// Collects traces while it lives, for tests; the previous sink is restored on destruction.
class TraceCapture {
public:
  TraceCapture();
  ~TraceCapture();
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;
  const std::vector<TraceRecord>& records() const { return records_; }
  std::vector<std::string> messages() const;
  bool contains(std::string_view fragment) const;
  void clear() { records_.clear(); }

private:
  std::vector<TraceRecord> records_;
  TraceSink previous_;
};

}  // namespace rt
