// The conversion's own path for tools/bench: converts FILE REPEAT times with
// the given buffer size (the window's is 128) and the decimal comma, and
// prints the seconds of all of them.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "conversion/quandilp.h"

int main(int Argc, char** Argv) {
    if (Argc < 2) {
        std::fprintf(stderr, "usage: convert_bench FILE [BUFSIZE [REPEAT]]\n");
        return 2;
    }
    std::uint32_t BufSize = Argc > 2 ? static_cast<std::uint32_t>(std::atoi(Argv[2])) : DefaultTextBufSize;
    int Repeat = Argc > 3 ? std::atoi(Argv[3]) : 1;
    auto Start = std::chrono::steady_clock::now();
    try {
        for (int I = 0; I < Repeat; ++I) ConvertSpFile(Argv[1], true, BufSize);
    } catch (const Exception& E) {
        std::fprintf(stderr, "convert_bench: %s\n", E.Message().c_str());
        return 1;
    }
    std::chrono::duration<double> Took = std::chrono::steady_clock::now() - Start;
    std::printf("%.6f\n", Took.count());
    return 0;
}
