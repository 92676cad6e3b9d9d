// qvpack PACK tool entry point: runs one command and reports errors as one line on stderr.
#include "PackTool.h"

#include "engine/base/Log.h"

#include <cstdio>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<std::string> out;
    std::string error;
    const int code = qvpack::run(args, out, error);
    for (const std::string& line : out) {
        std::printf("%s\n", line.c_str());
    }
    if (!error.empty()) {
        std::fprintf(stderr, "qvpack: %s\n", error.c_str());
    }
    return code;
}
