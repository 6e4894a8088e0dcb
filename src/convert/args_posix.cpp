// The bytes of a POSIX argument are the file name itself.
#include "convert/args.h"

std::vector<std::string> ProgramArguments(int Argc, char** Argv) { return {Argv + (Argc > 0 ? 1 : 0), Argv + Argc}; }
