// The floor of a conversion for tools/bench: FILE copied to FILE.copy through
// the very platform calls the text files make, BUFSIZE bytes a call, with no
// work on the bytes. REPEAT copies; prints the seconds of all of them.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "textfiles_platform.h"

namespace {

bool CopyOnce(const std::string& From, const std::string& To, std::uint32_t BufSize) {
    TFileApi& Api = NativeFileApi();
    TFileHandle In = InvalidFileHandle, Out = InvalidFileHandle;
    if (Api.OpenRead(From, In) != 0 || Api.CreateWrite(To, Out) != 0) return false;
    std::vector<char> Buffer(BufSize);
    std::uint32_t Got = 0;
    while (Api.Read(In, Buffer.data(), BufSize, Got) == 0 && Got > 0)
        if (Api.Write(Out, Buffer.data(), Got) != 0) return false;
    return Api.Close(In) == 0 && Api.Close(Out) == 0;
}

}  // namespace

int main(int Argc, char** Argv) {
    if (Argc < 3) {
        std::fprintf(stderr, "usage: copy_floor FILE BUFSIZE [REPEAT]\n");
        return 2;
    }
    std::string From = Argv[1];
    auto BufSize = static_cast<std::uint32_t>(std::atoi(Argv[2]));
    int Repeat = Argc > 3 ? std::atoi(Argv[3]) : 1;
    auto Start = std::chrono::steady_clock::now();
    for (int I = 0; I < Repeat; ++I)
        if (!CopyOnce(From, From + ".copy", BufSize)) {
            std::fprintf(stderr, "copy_floor: copy failed\n");
            return 1;
        }
    std::chrono::duration<double> Took = std::chrono::steady_clock::now() - Start;
    std::printf("%.6f\n", Took.count());
    return 0;
}
