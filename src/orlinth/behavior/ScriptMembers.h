#pragma once
// Member access by name on scripts, with the errors that the behaviour code and the value operations expect.
#include <string_view>

#include "runtime/Name.h"
#include "runtime/Object.h"
#include "runtime/Value.h"

namespace orlinth {

// Sets a field by name; a field the object lacks is the text error "Invalid field:" followed by the name.
void setScriptMember(rt::Object& o, std::string_view name, const rt::Value& v);
// Reads a field by name; null when the object has no such field.
rt::Value getScriptMember(const rt::Object& o, std::string_view name);
// Calls the member named by the message: a method, or a field holding a function. Sets `found` to false (and
// returns null) when the object has neither; a field holding anything else is a text error.
rt::Value callScriptMember(rt::Object& o, rt::Name message, rt::Args args, bool& found);

}  // namespace orlinth
