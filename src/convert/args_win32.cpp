// Windows hands argv over squeezed into the ANSI code page, with "?" or a
// look-alike letter where a character does not fit: the wide command line
// holds every name as it is.
#include <windows.h>
#include <shellapi.h>

#include "convert/args.h"
#include "core/utf16.h"

namespace {

// Only when the wide command line cannot be had (no memory for it).
std::string FromAnsi(const char* Ansi) {
    int Size = MultiByteToWideChar(CP_ACP, 0, Ansi, -1, nullptr, 0);
    std::wstring Wide(Size > 0 ? Size : 1, L'\0');
    MultiByteToWideChar(CP_ACP, 0, Ansi, -1, Wide.data(), Size);
    return Utf8FromUtf16(Wide.c_str());
}

}  // namespace

std::vector<std::string> ProgramArguments(int Argc, char** Argv) {
    int Count = 0;
    LPWSTR* Wide = CommandLineToArgvW(GetCommandLineW(), &Count);
    std::vector<std::string> Args;
    if (Wide == nullptr) {
        for (int I = 1; I < Argc; ++I) Args.push_back(FromAnsi(Argv[I]));
        return Args;
    }
    for (int I = 1; I < Count; ++I) Args.push_back(Utf8FromUtf16(Wide[I]));
    LocalFree(Wide);
    return Args;
}
