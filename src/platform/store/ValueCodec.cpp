/*
 * Turns runtime values into a compact tagged text and back by two mirrored recursive functions.
 * Encoding appends to the caller's string; decoding walks one shared position forward through the
 * input, so nested calls continue where the previous one stopped. Each tag tells the reader where
 * its value ends, so items need no separators. Malformed input leaves by exception, with the byte
 * where the trouble was found.
 */
#include "platform/store/ValueCodec.h"

#include <cstdint>
#include <cstring>

namespace platform {

// Forms: n (null), t / f (booleans), i<decimal>; (int), d<16 hex digits>; (the float's bits),
// s<length>:<bytes> (text), l<count>: then the items (list), m<count>: then key and value pairs (map).

namespace {

// Shared by both directions, so nesting that can be written can also be read. The outermost value
// has depth 0: a value at depth 200 passes and one at 201 throws.
constexpr int kMaxDepth = 200;

void putCount(char tag, size_t n, std::string& out) {
  out += tag;
  out += std::to_string(n);
  out += ':';
}

// A throw from a deep value leaves the part already written in out, so the caller must discard
// that string.
void encode(const rt::Value& v, std::string& out, int* dropped, int depth) {
  if (depth > kMaxDepth) throw ValueCodecError("value nested too deeply");
  switch (v.kind()) {
    case rt::Kind::Null: out += 'n'; return;
    case rt::Kind::Bool: out += v.boolValue() ? 't' : 'f'; return;
    case rt::Kind::Int:
      out += 'i';
      out += std::to_string(v.intValue());
      out += ';';
      return;
    case rt::Kind::Float: {
      double d = v.toFloat();
      uint64_t bits;
      // Copying the bits avoids decimal rounding and also keeps NaN and negative zero: 1.0 becomes
      // d3ff0000000000000;.
      std::memcpy(&bits, &d, sizeof bits);
      char buf[20];
      std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(bits));
      out += 'd';
      out += buf;
      out += ';';
      return;
    }
    case rt::Kind::Text:
      // The length counts bytes, so text may hold any character without escaping: "a;b" becomes
      // s3:a;b.
      putCount('s', v.text().size(), out);
      out += v.text();
      return;
    case rt::Kind::List: {
      auto l = v.asList();
      putCount('l', l->size(), out);
      for (const auto& item : l->items) encode(item, out, dropped, depth + 1);
      return;
    }
    case rt::Kind::Map: {
      auto m = v.asMap();
      putCount('m', m->size(), out);
      for (const auto& [k, val] : m->entries()) {
        encode(k, out, dropped, depth + 1);
        encode(val, out, dropped, depth + 1);
      }
      return;
    }
    case rt::Kind::Object:
    case rt::Kind::Function:
      // A null still goes out in its place, because the count is already written and map pairs
      // must stay aligned.
      if (dropped) ++*dropped;
      out += 'n';
      return;
  }
}

[[noreturn]] void bad(const char* what, size_t pos) {
  throw ValueCodecError(std::string(what) + " at byte " + std::to_string(pos));
}

size_t readCount(std::string_view in, size_t& pos) {
  size_t start = pos;
  uint64_t n = 0;
  while (pos < in.size() && in[pos] >= '0' && in[pos] <= '9') {
    n = n * 10 + static_cast<uint64_t>(in[pos] - '0');
    // Checked after each digit, so n cannot overflow and a list never reserves more items than the
    // input has bytes. With 30 bytes of input, "99:" fails at the second 9.
    if (n > in.size()) bad("count larger than the data", start);
    ++pos;
  }
  if (pos == start || pos >= in.size() || in[pos] != ':') bad("malformed count", start);
  ++pos;
  return static_cast<size_t>(n);
}

rt::Value decode(std::string_view in, size_t& pos, int depth) {
  if (depth > kMaxDepth) bad("value nested too deeply", pos);
  if (pos >= in.size()) bad("unexpected end", pos);
  size_t start = pos;
  char tag = in[pos++];
  switch (tag) {
    case 'n': return {};
    case 't': return rt::Value(true);
    case 'f': return rt::Value(false);
    case 'i': {
      bool neg = pos < in.size() && in[pos] == '-';
      if (neg) ++pos;
      int64_t n = 0;
      size_t digits = pos;
      while (pos < in.size() && in[pos] >= '0' && in[pos] <= '9') {
        n = n * 10 + (in[pos] - '0');
        // Lets 2147483648 through because it is valid after a minus sign; the check after negation
        // refuses it when positive.
        if (n > 2147483648LL) bad("integer out of range", start);
        ++pos;
      }
      if (pos == digits || pos >= in.size() || in[pos] != ';') bad("malformed integer", start);
      ++pos;
      n = neg ? -n : n;
      if (n > INT32_MAX || n < INT32_MIN) bad("integer out of range", start);
      return rt::Value(static_cast<int32_t>(n));
    }
    case 'd': {
      // 17 is the 16 digits plus the semicolon; the length test must come first, before the index.
      if (pos + 17 > in.size() || in[pos + 16] != ';') bad("malformed float", start);
      uint64_t bits = 0;
      for (size_t i = 0; i < 16; ++i) {
        char c = in[pos + i];
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0) bad("malformed float", start);
        bits = bits << 4 | static_cast<uint64_t>(d);
      }
      pos += 17;
      double d;
      std::memcpy(&d, &bits, sizeof d);
      return rt::Value(d);
    }
    case 's': {
      size_t n = readCount(in, pos);
      if (pos + n > in.size()) bad("text runs past the end", start);
      rt::Value v(std::string(in.substr(pos, n)));
      pos += n;
      return v;
    }
    case 'l': {
      size_t n = readCount(in, pos);
      auto l = rt::newList();
      l->items.reserve(n);
      for (size_t i = 0; i < n; ++i) l->items.push_back(decode(in, pos, depth + 1));
      return rt::Value(l);
    }
    case 'm': {
      size_t n = readCount(in, pos);
      auto m = rt::newMap();
      for (size_t i = 0; i < n; ++i) {
        // The key is read in its own statement because the evaluation order of function arguments
        // is not fixed, and the key comes first in the text.
        rt::Value k = decode(in, pos, depth + 1);
        m->set(k, decode(in, pos, depth + 1));
      }
      return rt::Value(m);
    }
    default: bad("unknown value tag", start);
  }
}

}  // namespace

void encodeValue(const rt::Value& v, std::string& out, int* dropped) { encode(v, out, dropped, 0); }

rt::Value decodeValue(std::string_view in, size_t& pos) { return decode(in, pos, 0); }

}  // namespace platform
