// A console shows the OEM code page, the messages are in the ANSI one: on a
// console write wide characters, so "Ungültiger" reads right; redirected
// output keeps the ANSI bytes that scripts and files have always had.
#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "convert/console.h"
#include "convert/summary.h"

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

std::string MessageForStream(const std::string& AnsiMessage) { return AnsiMessage; }

void WriteErrorLine(const std::string& Line) {
    HANDLE Err = GetStdHandle(STD_ERROR_HANDLE);
    DWORD Mode = 0;
    if (Err == nullptr || Err == INVALID_HANDLE_VALUE || !GetConsoleMode(Err, &Mode)) {
        std::fprintf(stderr, "%s\n", Line.c_str());
        return;
    }
    std::string Text = Line + "\r\n";
    int Size = MultiByteToWideChar(CP_ACP, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0);
    std::wstring Wide(Size, L'\0');
    MultiByteToWideChar(CP_ACP, 0, Text.data(), static_cast<int>(Text.size()), Wide.data(), Size);
    DWORD Written = 0;
    WriteConsoleW(Err, Wide.data(), static_cast<DWORD>(Wide.size()), &Written, nullptr);
}

void ShowSummaryIfConsoleCloses(int ExitStatus, const std::string& Summary) {
    if (!ShowsSummary(ConsoleProcessCount(), ConsoleShown(), ExitStatus)) return;
    MessageBoxA(nullptr, Summary.c_str(), "quandil-convert", MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
}
