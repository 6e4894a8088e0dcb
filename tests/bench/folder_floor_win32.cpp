// The floor of quandil-convert on a folder for tools/bench, under Wine: for
// each "*.sp" in FOLDER the calls a conversion cannot do without
// (FindFirstFileW, CreateFileW, 64 KiB ReadFile, WriteFile, CloseHandle), with
// no work on the bytes; "x.sp" is copied to "x.csv". Silent: it is timed from
// outside. FOLDER in the ANSI code page.
#include <windows.h>

#include <string>

namespace {

bool Copy(const std::wstring& From, const std::wstring& To) {
    static char Buf[64 * 1024];
    HANDLE In = CreateFileW(From.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (In == INVALID_HANDLE_VALUE) return false;
    HANDLE Out = CreateFileW(To.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    bool Ok = Out != INVALID_HANDLE_VALUE;
    DWORD Got = 0, Put = 0;
    while (Ok && ReadFile(In, Buf, sizeof Buf, &Got, nullptr) && Got > 0)
        Ok = WriteFile(Out, Buf, Got, &Put, nullptr) && Put == Got;
    CloseHandle(In);
    return Out != INVALID_HANDLE_VALUE && CloseHandle(Out) && Ok;
}

}  // namespace

int main(int Argc, char** Argv) {
    if (Argc != 2) return 2;
    wchar_t Folder[MAX_PATH];
    if (MultiByteToWideChar(CP_ACP, 0, Argv[1], -1, Folder, MAX_PATH) == 0) return 2;
    WIN32_FIND_DATAW Found;
    HANDLE Search = FindFirstFileW((std::wstring(Folder) + L"\\*").c_str(), &Found);
    if (Search == INVALID_HANDLE_VALUE) return 1;
    int Status = 0;
    do {
        std::wstring Name = Found.cFileName;
        if ((Found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || Name.size() < 3 ||
            lstrcmpiW(Name.c_str() + Name.size() - 3, L".sp") != 0)
            continue;
        std::wstring From = std::wstring(Folder) + L"\\" + Name;
        if (!Copy(From, From.substr(0, From.size() - 3) + L".csv")) Status = 1;
    } while (FindNextFileW(Search, &Found));
    FindClose(Search);
    return Status;
}
