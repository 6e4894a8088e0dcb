// The converter's command line, in the ANSI code page that the file calls take.
#pragma once

#include <string>
#include <vector>

struct TArgument {
    std::string Text;
    // False when the name holds letters the ANSI code page cannot hold: Text
    // then names another file, or none, and must not be opened.
    bool Exact = true;
};

// The arguments after the program's own name.
std::vector<TArgument> ProgramArguments(int Argc, char** Argv);
