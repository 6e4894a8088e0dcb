// A console shows the OEM code page: write wide characters there, so
// "Ungültiger" and every name read right on any code page; redirected output
// keeps the ANSI bytes that scripts and files have always had, a name or a
// letter outside the code page in its nearest form.
#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "convert/console.h"
#include "convert/summary.h"
#include "texts/utf16.h"

namespace {

// 1 when the console was made for this process alone (Explorer started it).
std::uint32_t ConsoleProcessCount() {
    DWORD Ids[4];
    return GetConsoleProcessList(Ids, 4);
}

bool ConsoleShown() {
    HWND Window = GetConsoleWindow();
    return Window != nullptr && IsWindowVisible(Window);
}

}  // namespace

void WriteErrorLine(const std::string& Line) {
    std::wstring Wide = Utf16FromUtf8(Line + "\r\n");
    HANDLE Err = GetStdHandle(STD_ERROR_HANDLE);
    DWORD Mode = 0;
    if (Err != nullptr && Err != INVALID_HANDLE_VALUE && GetConsoleMode(Err, &Mode)) {
        DWORD Written = 0;
        WriteConsoleW(Err, Wide.data(), static_cast<DWORD>(Wide.size()), &Written, nullptr);
        return;
    }
    Wide.resize(Wide.size() - 2);
    int Size = WideCharToMultiByte(CP_ACP, 0, Wide.data(), static_cast<int>(Wide.size()), nullptr, 0, nullptr, nullptr);
    std::string Ansi(Size, '\0');
    WideCharToMultiByte(CP_ACP, 0, Wide.data(), static_cast<int>(Wide.size()), Ansi.data(), Size, nullptr, nullptr);
    std::fprintf(stderr, "%s\n", Ansi.c_str());
}

void ShowSummaryIfConsoleCloses(int ExitStatus, const std::string& Summary) {
    if (!ShowsSummary(ConsoleProcessCount(), ConsoleShown(), ExitStatus)) return;
    MessageBoxW(nullptr, Utf16FromUtf8(Summary).c_str(), L"quandil-convert", MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
}
