#pragma once
// NameCheck: whether a message or a behaviour name is one that something registered answers — a member of some
// registered script class, the display name of some declared script class — and the trace of one that is not,
// once per name so that a loop cannot flood the trace. The tables follow the registry as classes are added.
#include <string>
#include <string_view>

#include "runtime/Name.h"

namespace orlinth::names {

// Some registered script class has a member (event, block, method) of this name.
bool messageAnswered(rt::Name message);
// Some registered script class declares this behaviour (or event sheet) name.
bool behaviorDeclared(std::string_view behaviorName);

// Traces "Warning: nothing answers message - <name>" the first time a message nothing answers is sent.
void checkMessage(rt::Name message);
// Traces "Warning: no behaviour is named - <name>" the first time a name no class declares is addressed.
void checkBehavior(std::string_view behaviorName);
// Forgets the names already traced (test support).
void resetTraced();

}  // namespace orlinth::names
