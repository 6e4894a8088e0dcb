// The window's conversion path, for tools/bench: converts FILE REPEAT times
// with the given buffer size (the window's is 128).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "quandilp.h"
#include "spfiletesting.h"

int main(int Argc, char** Argv) {
    if (Argc < 2) {
        std::fprintf(stderr, "usage: convert_bench FILE [BUFSIZE [REPEAT]]\n");
        return 2;
    }
    std::uint32_t BufSize = Argc > 2 ? static_cast<std::uint32_t>(std::atoi(Argv[2])) : DefaultTextBufSize;
    int Repeat = Argc > 3 ? std::atoi(Argv[3]) : 1;
    TSpFileQueriesStub Queries(Argv[1], true);  // asked per character, as by the window
    try {
        for (int I = 0; I < Repeat; ++I) ConvertSpFile(Queries, BufSize);
    } catch (const Exception& E) {
        std::fprintf(stderr, "convert_bench: %s\n", E.Message().c_str());
        return 1;
    }
    return 0;
}
