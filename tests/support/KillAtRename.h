// Kills the test program with SIGKILL as it makes a chosen rename, the moment a file takes its new place, so that
// a test (in a forked child) sees what a kill at that moment leaves on disk. Linking this in routes every rename
// of the program through it; until a kill is armed each one goes on to the C library's own.
#pragma once

namespace testing_support {

// The count-th rename from now on, on any thread, kills the program before it happens; 0 disarms.
void killAtRename(int count);

} // namespace testing_support
