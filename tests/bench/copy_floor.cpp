// The floor of the window's conversion for tools/bench, natively: FILE copied
// to FILE.copy REPEAT times through BUFSIZE-byte calls; prints the seconds.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/floorcopy.h"

int main(int Argc, char** Argv) {
    if (Argc < 3) {
        std::fprintf(stderr, "usage: copy_floor FILE BUFSIZE [REPEAT]\n");
        return 2;
    }
    const std::string From = Argv[1];
    const auto BufSize = static_cast<std::uint32_t>(std::atoi(Argv[2]));
    const int Repeat = Argc > 3 ? std::atoi(Argv[3]) : 1;
    auto Start = std::chrono::steady_clock::now();
    for (int I = 0; I < Repeat; ++I)
        if (!CopyThroughFileApi(From, From + ".copy", BufSize)) {
            std::fprintf(stderr, "copy_floor: copy failed\n");
            return 1;
        }
    std::chrono::duration<double> Took = std::chrono::steady_clock::now() - Start;
    std::printf("%.6f\n", Took.count());
    return 0;
}
