// Windows hands argv over squeezed into the ANSI code page, with "?" or a
// look-alike letter where a character does not fit: the wide command line
// holds every name as it is.
#include <windows.h>
#include <shellapi.h>

#include "convert/args.h"
#include "texts/utf16.h"

std::vector<std::string> ProgramArguments(int Argc, char** Argv) {
    int Count = 0;
    LPWSTR* Wide = CommandLineToArgvW(GetCommandLineW(), &Count);
    std::vector<std::string> Args;
    if (Wide == nullptr) {  // no memory for it
        for (int I = 1; I < Argc; ++I) Args.push_back(Utf8FromUtf16(Utf16FromAnsi(Argv[I])));
        return Args;
    }
    for (int I = 1; I < Count; ++I) Args.push_back(Utf8FromUtf16(Wide[I]));
    LocalFree(Wide);
    return Args;
}
