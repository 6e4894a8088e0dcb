// The bytes of a POSIX argument are the file name itself.
#include "convert/args.h"

std::vector<TArgument> ProgramArguments(int Argc, char** Argv) {
    std::vector<TArgument> Args;
    for (int I = 1; I < Argc; ++I) Args.push_back({Argv[I], true});
    return Args;
}
