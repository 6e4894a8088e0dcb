// The program built on the shell, run as a child process and watched from
// outside: title, show command, start-up failure and the ways to end it.
#include <gtest/gtest.h>

#include "support/tempfolder.h"
#include "support/testform.h"
#include "support/wintesting.h"
#include "texts/utf16.h"

namespace {

// Starts shellapp.exe, which lies beside the test program, and judges it by its windows and its
// exit code. The child runs on its own time, so a test first waits for a window of a given class
// to become visible, then looks at it or sends it messages, and at last waits for the process to
// end. Titles, show commands and ways of closing are tables of cases; the failing start is a
// single test. The path is kept in UTF-8 and turned into UTF-16 for the Windows calls.
const std::string ShellApp = Utf8Path(BesideTestExe("shellapp.exe"));

// Label names the test, since Name holds dots and even a backslash, which GoogleTest does not take
// in a test name.
struct TTitleCase {
    const char* Label;
    const char* Name;  // inside a fresh folder
    const char* Title;
};

void PrintTo(const TTitleCase& Case, std::ostream* Out) { *Out << Case.Name; }

class TTitleTest : public testing::TestWithParam<TTitleCase> {};

// The task-bar entry shows the title; it is derived from the executable's own name.
TEST_P(TTitleTest, EntryShowsTitleFromExecutableName) {
    TTempFolder Folder;
    std::string Name = GetParam().Name;
    // CopyFileW creates no folders, so the one in "my.tools\QUANDIL.exe" is made first. Only the
    // part before the first backslash is created, so a case may go one folder deep.
    if (Name.find('\\') != std::string::npos) {
        ASSERT_TRUE(CreateDirectoryW(Utf16FromUtf8(Folder.Path(Name.substr(0, Name.find('\\')))).c_str(), nullptr));
    }
    std::string Copy = Folder.Path(Name);
    // The program is copied because its title depends on the name it is started under.
    ASSERT_TRUE(CopyFileW(Utf16FromUtf8(ShellApp).c_str(), Utf16FromUtf8(Copy).c_str(), FALSE));
    {
        // The child ends inside this block, while the folder still stands; Windows does not delete
        // the file of a running program.
        TChildProcess Child(Copy);
        ASSERT_TRUE(Child.Started());
        HWND Entry = Child.WaitForWindow("TApplication", ChildWaitMs, true);
        ASSERT_NE(Entry, nullptr);
        // The name is cut at its first dot, the first letter keeps its case and the rest become
        // small: "Quandil.old.exe" gives "Quandil", "myQUANDIL.exe" gives "myquandil". A dot in
        // the folder's name does not count.
        EXPECT_EQ(WindowText(Entry), GetParam().Title);
        // The entry can be visible before the form is, so the form is awaited before it is told to
        // close.
        ASSERT_NE(Child.WaitForWindow("TTestForm", ChildWaitMs, true), nullptr);
        PostMessageA(Child.FindWindowOf("TTestForm"), WM_CLOSE, 0, 0);
        EXPECT_EQ(Child.WaitForExit(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, TTitleTest,
                         testing::Values(TTitleCase{"Lower", "quandil.exe", "quandil"},
                                         TTitleCase{"Upper", "QUANDIL.EXE", "Quandil"},
                                         TTitleCase{"TwoDots", "Quandil.old.exe", "Quandil"},
                                         TTitleCase{"Mixed", "myQUANDIL.exe", "myquandil"},
                                         TTitleCase{"NoExtension", "quandil", "quandil"},
                                         TTitleCase{"DotInFolder", "my.tools\\QUANDIL.exe", "Quandil"}),
                         [](const testing::TestParamInfo<TTitleCase>& Info) { return std::string(Info.param.Label); });

struct TShowCase {
    const char* Label;
    int Command;
    bool Maximized;
    bool OnlyEntry;  // minimized: the form stays hidden
};

void PrintTo(const TShowCase& Case, std::ostream* Out) { *Out << Case.Label; }

class TShowCommandTest : public testing::TestWithParam<TShowCase> {};

bool SameRect(const RECT& A, const RECT& B) { return EqualRect(&A, &B) != FALSE; }

// Every case ends in the same checks on a visible form; the minimized one is restored first to get
// there.
TEST_P(TShowCommandTest, MainFormComesUpAsTheShowCommandSays) {
    TChildProcess Child(ShellApp, "", GetParam().Command);
    HWND Entry = Child.WaitForWindow("TApplication", ChildWaitMs, true);
    ASSERT_NE(Entry, nullptr);
    // This lookup does not ask for visibility, as the form stays hidden in the minimized case. It
    // does not wait either: the form's window has to exist by the time the entry shows.
    HWND Form = Child.FindWindowOf("TTestForm");
    ASSERT_NE(Form, nullptr);
    if (GetParam().OnlyEntry) {
        // That a window does not appear cannot be waited for, so the form gets some time in which
        // it could wrongly show up.
        Sleep(300);
        EXPECT_FALSE(IsWindowVisible(Form));
        EXPECT_TRUE(IsIconic(Entry));
        // Restoring through the entry is what a click in the task bar does, and it must bring back
        // the hidden form.
        SendMessageA(Entry, WM_SYSCOMMAND, SC_RESTORE, 0);
    }
    ASSERT_NE(Child.WaitForWindow("TTestForm", ChildWaitMs, true), nullptr);
    EXPECT_EQ(IsZoomed(Form) != FALSE, GetParam().Maximized);
    EXPECT_FALSE(IsIconic(Form));
    EXPECT_FALSE(IsIconic(Entry));
    RECT Rect;
    GetWindowRect(Form, &Rect);
    // A maximized window takes its size from the screen, so only the other cases are held against
    // the form's own rectangle. For the minimized case this also shows that restoring puts the
    // form in its proper place.
    if (!GetParam().Maximized) {
        EXPECT_TRUE(SameRect(Rect, TestFormRect));
    }
    PostMessageA(Form, WM_CLOSE, 0, 0);
    EXPECT_EQ(Child.WaitForExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Commands, TShowCommandTest,
                         testing::Values(TShowCase{"Maximized", SW_SHOWMAXIMIZED, true, false},
                                         TShowCase{"MinNoActive", SW_SHOWMINNOACTIVE, false, true},
                                         TShowCase{"Normal", SW_SHOWNORMAL, false, false},
                                         TShowCase{"Show", SW_SHOW, false, false},
                                         // Only 7 minimizes: 2 and 6 are any other value.
                                         TShowCase{"ShowMinimized", SW_SHOWMINIMIZED, false, false},
                                         TShowCase{"Minimize", SW_MINIMIZE, false, false},
                                         TShowCase{"NotGiven", -1, false, false}),
                         [](const testing::TestParamInfo<TShowCase>& Info) { return std::string(Info.param.Label); });

// The last-resort box is up while nothing else of the program is on the screen.
TEST(StartupFailure, ShowsLastResortBoxAndEndsWithCodeOne) {
    // The argument "failstart" makes the creation of the main form fail; the -1 is the show
    // command of the "NotGiven" case above.
    TChildProcess Child(ShellApp, "", -1, "failstart");
    // "#32770" is the window class of Windows' own dialogs, message boxes among them.
    HWND Box = Child.WaitForWindow("#32770", ChildWaitMs, true);
    ASSERT_NE(Box, nullptr);
    // Gives other windows time to come up before the loop below checks that none is visible.
    Sleep(200);
    EXPECT_EQ(WindowText(Box), "Anwendungsfehler");
    // 0xFFFF is the control number of the text in a message box.
    EXPECT_EQ(WindowText(GetDlgItem(Box, 0xFFFF)),
              "Exception Exception in Modul shellapp.exe bei 00000000.\nHauptfenster nicht erzeugt.");
    EXPECT_EQ(GetWindow(Box, GW_OWNER), nullptr);
    for (HWND Window : Child.TopLevelWindows()) {
        if (Window == Box) continue;
        EXPECT_FALSE(IsWindowVisible(Window)) << ClassNameOf(Window);
    }
    EXPECT_EQ(Child.FindWindowOf("TFailingForm"), nullptr);
    // The same message a click on OK sends. It is posted, so the test does not wait inside the
    // call while the child shuts down.
    PostMessageA(Box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(Child.WaitForExit(), 1u);
}

// The values serve as indexes into the names in EndName, so both must keep the same order.
enum class TEnd { CloseMessage, AltF4, SystemMenuClose, EntryClose, EndSession };

void PrintTo(TEnd End, std::ostream* Out) { *Out << static_cast<int>(End); }

class TEndTest : public testing::TestWithParam<TEnd> {};

// A new way to end needs its name here as well as its place in the list of values; without the
// name the index would run past the array.
std::string EndName(const testing::TestParamInfo<TEnd>& Info) {
    const char* const Names[] = {"CloseMessage", "AltF4", "SystemMenuClose", "EntryClose", "EndSession"};
    return Names[static_cast<int>(Info.param)];
}

// However the program is closed, it must end with code 0, and arguments it does not know must not
// disturb it.
TEST_P(TEndTest, EndsWithCodeZero) {
    TChildProcess Child(ShellApp, "ignored arguments");
    HWND Form = Child.WaitForWindow("TTestForm", ChildWaitMs, true);
    ASSERT_NE(Form, nullptr);
    HWND Entry = Child.FindWindowOf("TApplication");
    switch (GetParam()) {
    case TEnd::CloseMessage: PostMessageA(Form, WM_CLOSE, 0, 0); break;
    case TEnd::AltF4: {
        // Where the key goes: the focused control, with Alt held (bit 29).
        HWND Focus = Child.FocusWindow();
        ASSERT_NE(Focus, nullptr);
        // Bit 29 says that Alt is held, the low word is a repeat count of 1, and the scan code
        // starts at bit 16: with the usual 0x3E for F4 the value is 0x203E0001. The key goes to
        // the focused control, not the form, so this also tests the way from there to closing.
        PostMessageA(Focus, WM_SYSKEYDOWN, VK_F4, 0x20000001 | (MapVirtualKeyA(VK_F4, 0) << 16));
        break;
    }
    case TEnd::SystemMenuClose: PostMessageA(Form, WM_SYSCOMMAND, SC_CLOSE, 0); break;
    // Closing from the task bar reaches the hidden window, not the form, and must end the program
    // all the same.
    case TEnd::EntryClose: PostMessageA(Entry, WM_SYSCOMMAND, SC_CLOSE, 0); break;
    case TEnd::EndSession:
        // Windows asks first and then reports the end of the session, and the test keeps that
        // order. Both messages are sent, not posted, because the answer to the question is
        // checked.
        EXPECT_EQ(SendMessageA(Entry, WM_QUERYENDSESSION, 0, 0), TRUE);
        SendMessageA(Entry, WM_ENDSESSION, TRUE, 0);
        break;
    }
    EXPECT_EQ(Child.WaitForExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, TEndTest,
                         testing::Values(TEnd::CloseMessage, TEnd::AltF4, TEnd::SystemMenuClose, TEnd::EntryClose,
                                         TEnd::EndSession),
                         EndName);

}  // namespace
