#pragma once
// The room a limit on a user's processes leaves this process for threads. Linux counts every thread of every
// process of the real user against RLIMIT_NPROC, and refuses a start past it, except for root and a process with
// CAP_SYS_RESOURCE or CAP_SYS_ADMIN.

namespace platform {

// How many more threads this process may start now, counted up to `atMost`: `atMost` when there is room for that
// many or more, or when no limit binds this process.
long threadRoom(long atMost);

}  // namespace platform
