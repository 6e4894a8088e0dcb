// Windows hands argv over squeezed into the ANSI code page, with "?" or a
// look-alike letter where a character does not fit: the wide command line
// holds every name as it is.
#include <windows.h>
#include <shellapi.h>

#include "convert/args.h"
#include "core/utf16.h"

namespace {

std::string Utf8FromAnsi(const char* Ansi) {
    const int Size = MultiByteToWideChar(CP_ACP, 0, Ansi, -1, nullptr, 0);
    std::wstring Wide(static_cast<std::size_t>(Size > 0 ? Size : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, Ansi, -1, Wide.data(), Size);
    Wide.resize(Wide.size() - 1);
    return Utf8FromUtf16(Wide);
}

}  // namespace

std::vector<std::string> ProgramArguments(int Argc, char** Argv) {
    int Count = 0;
    LPWSTR* Wide = CommandLineToArgvW(GetCommandLineW(), &Count);
    std::vector<std::string> Args;
    if (Wide == nullptr) {  // no memory for it
        for (int I = 1; I < Argc; ++I) Args.push_back(Utf8FromAnsi(Argv[I]));
        return Args;
    }
    for (int I = 1; I < Count; ++I) Args.push_back(Utf8FromUtf16(Wide[I]));
    LocalFree(Wide);
    return Args;
}
