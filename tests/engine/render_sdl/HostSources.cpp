// The desktop host is a program, not a library: the parts of it these tests drive directly (the command line
// and the input pump) are compiled into the test program here.
#include "host/CommandLine.cpp"
#include "host/InputPump.cpp"
