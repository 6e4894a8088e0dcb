// quandil-convert started as Explorer starts it, in a console of its own, and
// as a prompt starts it, in a console it shares: only the first may end in the
// summary box, since only there the console and its lines vanish with it.
// Started as scheduled tasks and scripts start it, with a console of its own
// but no window, or with none at all, it must not wait on a box nobody sees.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "convert/console.h"
#include "support/blockfilewriter.h"
#include "support/tempfolder.h"
#include "support/wintesting.h"
#include "texts/messages.h"
#include "texts/utf16.h"
#include "winlayer/errorbox.h"

namespace {

// Seconds: a fault that keeps the converter running costs a test this much.
constexpr DWORD WaitMs = 10000;

struct TBoxSearch {
    DWORD Process;
    HWND Found;
};

BOOL CALLBACK FindSummaryBox(HWND Window, LPARAM Param) {
    auto* Search = reinterpret_cast<TBoxSearch*>(Param);
    DWORD Process = 0;
    GetWindowThreadProcessId(Window, &Process);
    char Caption[64] = {}, Class[16] = {};
    GetWindowTextA(Window, Caption, sizeof Caption);
    GetClassNameA(Window, Class, sizeof Class);
    if (Process != Search->Process || std::string(Caption) != "quandil-convert" || std::string(Class) != "#32770" ||
        !IsWindowVisible(Window))
        return TRUE;
    Search->Found = Window;
    return FALSE;
}

// The converter run in Folder; its summary box, if one came up, is read and closed.
struct TStarted {
    bool BoxShown = false;
    std::string BoxText;
    DWORD ExitCode = STILL_ACTIVE;
};

HWND WaitForBoxOrExit(const PROCESS_INFORMATION& Child) {
    DWORD End = GetTickCount() + WaitMs;
    do {
        TBoxSearch Search = {Child.dwProcessId, nullptr};
        EnumWindows(FindSummaryBox, reinterpret_cast<LPARAM>(&Search));
        if (Search.Found) return Search.Found;
        if (WaitForSingleObject(Child.hProcess, 50) == WAIT_OBJECT_0) return nullptr;
    } while (static_cast<LONG>(End - GetTickCount()) > 0);
    return nullptr;
}

// Args in UTF-8, handed over as the wide command line.
TStarted StartConverter(const std::filesystem::path& Folder, const std::string& Args, DWORD Flags) {
    STARTUPINFOW Startup = {};
    Startup.cb = sizeof Startup;
    PROCESS_INFORMATION Child = {};
    std::wstring Exe = BesideTestExe("quandil-convert.exe").wstring();
    std::wstring CommandLine = L"\"" + Exe + L"\" " + Utf16FromUtf8(Args);
    TStarted Started;
    if (!CreateProcessW(Exe.c_str(), CommandLine.data(), nullptr, nullptr, FALSE, Flags, nullptr,
                        Folder.wstring().c_str(), &Startup, &Child))
        return Started;
    if (HWND Box = WaitForBoxOrExit(Child)) {
        Started.BoxShown = true;
        Started.BoxText = WindowText(GetDlgItem(Box, 0xFFFF));
        PostMessageA(Box, WM_COMMAND, IDOK, 0);
    }
    if (WaitForSingleObject(Child.hProcess, WaitMs) == WAIT_OBJECT_0) {
        GetExitCodeProcess(Child.hProcess, &Started.ExitCode);
    } else {
        std::fprintf(stderr, "quandil-convert %s: did not end within %lu ms\n", Args.c_str(), WaitMs);
        TerminateProcess(Child.hProcess, 99);
    }
    CloseHandle(Child.hThread);
    CloseHandle(Child.hProcess);
    return Started;
}

// A console of the test's own, as a prompt has, which a child started without
// CREATE_NEW_CONSOLE shares. Wine may attach a process started from a Unix
// shell to a console that lists no process: that one is let go first. The
// standard handles stay the test's own pipes.
class TPromptConsole {
public:
    TPromptConsole() {
        for (DWORD Which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) FSaved.push_back(GetStdHandle(Which));
        FreeConsole();
        Made = AllocConsole() != FALSE;
    }
    ~TPromptConsole() {
        if (Made) FreeConsole();
        SetStdHandle(STD_INPUT_HANDLE, FSaved[0]);
        SetStdHandle(STD_OUTPUT_HANDLE, FSaved[1]);
        SetStdHandle(STD_ERROR_HANDLE, FSaved[2]);
    }
    bool Made = false;

private:
    std::vector<HANDLE> FSaved;
};

struct TConsoleCase {
    const char* Title;
    std::string Args;
    DWORD Flags;  // 0: it shares the test's console, as from a prompt
    DWORD ExitCode;
    std::vector<std::string> InBox;  // pieces of its text; empty: no box at all
};

TEST(ConvertConsole, SummaryBoxOnlyWhenTheConsoleIsItsOwn) {
    TTempFolder Folder;
    WriteBytes(Folder.Path("good.sp"), "#DATA\r\n1.5\t0.25\r\n");
    WriteBytes(Folder.Path("block.sp"), BlockFile::SpectrumFile({350, -1, {0.0412, -0.0015}}));
    WriteBytes(Folder.Path("map.sp"), BlockFile::File(BlockFile::Entry(5100, "map"), BlockFile::Map));
    const std::vector<TConsoleCase> Cases = {
        {"dropped: one good, one in no folder", "good.sp gone\\x.sp", CREATE_NEW_CONSOLE, 1,
         {"Converted: 1 file.\nFailed: 1 file:\n\ngone\\x.sp:\n    Ungültiger Dateiname (code 3)\n"}},
        {"dropped: a binary spectrum and a map", "block.sp map.sp", CREATE_NEW_CONSOLE, 1,
         {"Converted: 1 file.\nFailed: 1 file:\n\nmap.sp:\n    Die Datei ist eine Binärdatei der Photometer-Software, "
          "enthält aber kein einzelnes Spektrum (etwa eine Karte oder ein Bild): jedes Spektrum bitte einzeln im "
          "ASCII-Format speichern\n"}},
        {"double-click without files", "", CREATE_NEW_CONSOLE, 2, {"no FILE given", "Usage: quandil-convert"}},
        {"dropped: all converted", "good.sp", CREATE_NEW_CONSOLE, 0, {}},
        {"from a prompt", "good.sp missing.sp", 0, 1, {}},
        {"hidden console, as a scheduled task", "good.sp missing.sp", CREATE_NO_WINDOW, 1, {}},
        {"hidden console, without files", "", CREATE_NO_WINDOW, 2, {}},
        {"no console at all", "missing.sp", DETACHED_PROCESS, 1, {}},
    };
    TPromptConsole Prompt;
    ASSERT_TRUE(Prompt.Made);
    for (const TConsoleCase& Case : Cases) {
        SCOPED_TRACE(Case.Title);
        std::filesystem::remove(Folder.Root() / "good.csv");
        TStarted Run = StartConverter(Folder.Root(), Case.Args, Case.Flags);
        EXPECT_EQ(Run.ExitCode, Case.ExitCode);
        EXPECT_EQ(Run.BoxShown, !Case.InBox.empty()) << Run.BoxText;
        for (const std::string& Piece : Case.InBox) EXPECT_NE(Run.BoxText.find(Piece), std::string::npos) << Run.BoxText;
        EXPECT_EQ(FileExists(Folder.Path("good.csv")), Case.Args.find("good.sp") != std::string::npos);
    }
    EXPECT_EQ(ReadBytes(Folder.Path("block.csv")), "350,000000;0,041200\r\n349,000000;-0,001500\r\n");
    EXPECT_FALSE(FileExists(Folder.Path("map.csv")));
}

// What this process's console shows, as characters; read on a thread of its
// own so that a read that never returns costs WaitMs, not the run's timeout.
struct TScreenRead {
    std::wstring Text;
    HANDLE Done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
};

DWORD WINAPI ReadScreen(void* Param) {
    auto* Read = static_cast<TScreenRead*>(Param);
    HANDLE Screen = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO Info;
    if (Screen != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(Screen, &Info)) {
        Read->Text.resize(static_cast<std::size_t>(Info.dwSize.X) * (Info.dwCursorPosition.Y + 1));
        DWORD Got = 0;
        ReadConsoleOutputCharacterW(Screen, Read->Text.data(), static_cast<DWORD>(Read->Text.size()), {0, 0}, &Got);
        Read->Text.resize(Got);
    }
    if (Screen != INVALID_HANDLE_VALUE) CloseHandle(Screen);
    SetEvent(Read->Done);
    return 0;
}

std::wstring ScreenText() {
    // Left to the process's end if the read hangs: the thread may still use it.
    auto* Read = new TScreenRead;
    HANDLE Thread = CreateThread(nullptr, 0, ReadScreen, Read, 0, nullptr);
    if (Thread) CloseHandle(Thread);
    if (!Thread || WaitForSingleObject(Read->Done, WaitMs) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "reading the console's screen did not end within " << WaitMs << " ms";
        return L"";
    }
    std::wstring Text = std::move(Read->Text);
    CloseHandle(Read->Done);
    delete Read;
    return Text;
}

// A console shows the OEM code page, as a prompt on a German PC does (850),
// whose "ü" is another byte than the ANSI code page's, and a name may hold
// what neither code page has ("Δ").
TEST(ConvertConsole, MessagesOnAConsoleKeepTheirUmlautsAndNames) {
    const struct {
        const char* Name;  // UTF-8
        std::wstring Line;
    } Cases[] = {
        {"gone\\x.sp", L"quandil-convert: gone\\x.sp: Ung\u00fcltiger Dateiname (code 3)"},
        {"gone\\\u0394.sp", L"quandil-convert: gone\\\u0394.sp: Ung\u00fcltiger Dateiname (code 3)"},
    };
    TTempFolder Folder;
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TPromptConsole Prompt;
        ASSERT_TRUE(Prompt.Made);
        SetConsoleOutputCP(850);
        TStarted Run = StartConverter(Folder.Root(), Case.Name, 0);
        EXPECT_EQ(Run.ExitCode, 1u);
        std::wstring Shown = ScreenText();
        EXPECT_NE(Shown.find(Case.Line), std::wstring::npos) << Utf8FromUtf16(Shown);
    }
}

// The ANSI code page decides what the "A" calls make of a text's bytes: on
// any of them the German texts must read the same in a box and on a console.
// CTest runs these tests once more under Wine with LC_ALL set to ru_RU.UTF-8
// and ja_JP.UTF-8 (tools/setup generates both locales). That is what sets
// Wine 8's ANSI code page: from the locale of the Wine process started, while
// a Windows child keeps its parent's code page whatever its environment says,
// and a locale the system lacks gives 1252 silently, so this asks first.
UINT CodePageOfThisRun() {
    char Locale[64] = {};
    GetEnvironmentVariableA("LC_ALL", Locale, sizeof Locale);
    const std::string Name = Locale;
    if (Name.rfind("ru_RU", 0) == 0) return 1251;
    if (Name.rfind("ja_JP", 0) == 0) return 932;
    return 1252;
}

TEST(CodePage, IsTheOneThisRunIsFor) { EXPECT_EQ(GetACP(), CodePageOfThisRun()); }

TEST(CodePage, BoxesShowTheGermanTextsAsWritten) {
    const std::string Module = "convert_console_tests.exe";
    const struct {
        const char* Title;
        std::function<void()> Show;
        const char* Caption;
        std::string Text;
    } Cases[] = {
        {"error box, code 3", [] { ShowErrorBox(nullptr, IoErrorMessage(3), "Box"); }, "Box",
         "Ungültiger Dateiname."},
        {"error box, code 4", [] { ShowErrorBox(nullptr, IoErrorMessage(4), "Box"); }, "Box",
         "Zu viele geöffnete Dateien."},
        {"last-resort box", [] { ShowLastResortBox({"EInOutError", IoErrorMessage(4), true}); }, "Anwendungsfehler",
         "Exception EInOutError in Modul " + Module + " bei 00000000.\nZu viele geöffnete Dateien."},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Title);
        TBoxWatcher Watcher;
        Case.Show();
        ASSERT_EQ(Watcher.Seen.size(), 1u);
        EXPECT_EQ(Watcher.Seen[0].Caption, Case.Caption);
        EXPECT_EQ(Watcher.Seen[0].Text, Case.Text);
    }
}

// The converter's own lines, and one written here for the failure no test can
// make it meet (no file handle left).
TEST(CodePage, ConsoleLinesShowTheGermanTextsAsWritten) {
    TTempFolder Folder;
    std::filesystem::create_directory(Folder.Root() / "empty");
    TPromptConsole Prompt;
    ASSERT_TRUE(Prompt.Made);
    TStarted Run = StartConverter(Folder.Root(), "gone\\x.sp empty", 0);
    EXPECT_EQ(Run.ExitCode, 1u);
    HANDLE Screen = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(Screen, INVALID_HANDLE_VALUE);
    const HANDLE Err = GetStdHandle(STD_ERROR_HANDLE);
    SetStdHandle(STD_ERROR_HANDLE, Screen);
    WriteErrorLine("quandil-convert: x.sp: " + IoErrorMessage(4) + " (code 4)");
    SetStdHandle(STD_ERROR_HANDLE, Err);
    CloseHandle(Screen);
    const std::wstring Shown = ScreenText();
    for (const wchar_t* Line : {L"quandil-convert: gone\\x.sp: Ung\u00fcltiger Dateiname (code 3)",
                                L"quandil-convert: empty: Der Ordner enth\u00e4lt keine SP-Datei (*.sp) und keine JCAMP-DX-Datei (*.jdx, *.dx, *.jcamp)",
                                L"quandil-convert: x.sp: Zu viele ge\u00f6ffnete Dateien (code 4)"})
        EXPECT_NE(Shown.find(Line), std::wstring::npos) << Utf8FromUtf16(Line) << "\nin: " << Utf8FromUtf16(Shown);
}

}  // namespace
