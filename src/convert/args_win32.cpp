// Windows hands argv over already squeezed into the ANSI code page, with "?"
// or a look-alike letter where a character does not fit: read the wide command
// line instead, so such a name is known and refused rather than mistaken.
#include <windows.h>
#include <shellapi.h>

#include "convert/args.h"

namespace {

TArgument FromWide(const wchar_t* Wide) {
    BOOL UsedDefault = FALSE;
    // A UTF-8 code page holds every name and takes no "used default" flag.
    bool Utf8 = GetACP() == CP_UTF8;
    DWORD Flags = Utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL* Lossy = Utf8 ? nullptr : &UsedDefault;
    int Size = WideCharToMultiByte(CP_ACP, Flags, Wide, -1, nullptr, 0, nullptr, Lossy);
    std::string Text(Size > 0 ? Size - 1 : 0, '\0');
    if (Size > 1) WideCharToMultiByte(CP_ACP, Flags, Wide, -1, Text.data(), Size, nullptr, Lossy);
    return {Text, Size > 0 && !UsedDefault};
}

}  // namespace

std::vector<TArgument> ProgramArguments(int Argc, char** Argv) {
    int Count = 0;
    LPWSTR* Wide = CommandLineToArgvW(GetCommandLineW(), &Count);
    std::vector<TArgument> Args;
    if (Wide == nullptr) {
        for (int I = 1; I < Argc; ++I) Args.push_back({Argv[I], true});
        return Args;
    }
    for (int I = 1; I < Count; ++I) Args.push_back(FromWide(Wide[I]));
    LocalFree(Wide);
    return Args;
}
