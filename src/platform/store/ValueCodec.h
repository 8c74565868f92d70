#pragma once
// ValueCodec: the save store's own text form of values; numbers keep their kind (an int stays an int, a float's
// bits are kept exactly), lists and maps are written whole, to any depth.
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/Value.h"

namespace platform {

class ValueCodecError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Appends the value's form to out. Objects and functions cannot be kept: they are written as null, and
// `dropped` (when given) counts them.
void encodeValue(const rt::Value& v, std::string& out, int* dropped = nullptr);
// Reads one value at pos and moves pos past it; throws ValueCodecError on a malformed form.
rt::Value decodeValue(std::string_view in, size_t& pos);

}  // namespace platform
