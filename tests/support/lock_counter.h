// Counts the lock and wait calls a program makes (mutexes, read-write locks,
// condition variables, semaphores), whichever library makes them. A program
// that links this must export its symbols (ENABLE_EXPORTS) so that modules
// loaded later bind to these definitions.
#pragma once

namespace lyr::test {

// False under ThreadSanitizer and the real-time sanitizer, whose own
// definitions of these calls must stay in place, and on Windows.
bool lock_counting_available();

// Lock and wait calls since the program started.
long lock_calls();

}  // namespace lyr::test
