// Runs the fuzz target over saved inputs (files or folders of files) without
// libFuzzer, so the corpus and every kept regression run with the other tests.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size);

namespace fs = std::filesystem;

static void Replay(const fs::path& File) {
    std::ifstream In(File, std::ios::binary);
    std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size());
}

int main(int Argc, char** Argv) {
    int Count = 0;
    for (int I = 1; I < Argc; ++I) {
        if (fs::is_directory(Argv[I])) {
            for (const fs::directory_entry& Entry : fs::directory_iterator(Argv[I])) {
                if (Entry.is_regular_file() && Entry.path().filename().string()[0] != '.') {
                    Replay(Entry.path());
                    ++Count;
                }
            }
        } else {
            Replay(Argv[I]);
            ++Count;
        }
    }
    std::printf("%d inputs replayed\n", Count);
    return Count > 0 ? 0 : 1;
}
