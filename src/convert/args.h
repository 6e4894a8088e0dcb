// The converter's command line, in UTF-8 like every name inside the program.
#pragma once

#include <string>
#include <vector>

// The arguments after the program's own name.
std::vector<std::string> ProgramArguments(int Argc, char** Argv);
