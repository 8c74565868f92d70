#pragma once
// The call stacks of thrown errors: every throw in the program keeps the stack it was thrown from (the last few
// throws are kept), so that an error that ends the program can be reported with the way it came.
#include <cstdio>

namespace throwstacks {

// Loads what taking a stack needs, so that a first throw in short memory still gets its stack.
void prepare();

// Writes the stack that `thrown` (the thrown object itself; null for the last error thrown on this thread) was
// thrown from, innermost call first, one "Called from " line per call. Writes nothing and answers false when that
// throw's stack is no longer kept.
bool print(const void* thrown, std::FILE* out);

}  // namespace throwstacks
