// The desktop host is a program, not a library: the parts of it these tests drive directly (the command line
// and the input pump) are compiled into the test program here.
// Built only with the desktop backend.
#ifdef QV_HAS_SDL
#include "host/CommandLine.cpp"
#include "host/InputPump.cpp"

#endif // QV_HAS_SDL
