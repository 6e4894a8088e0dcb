// Leaving the program: quandil.exe run as a child process and closed from outside.
#include <gtest/gtest.h>

#include "app/formfixture.h"

namespace {

const std::string Quandil = Utf8Path(BesideTestExe("..\\quandil.exe"));

enum class TWay { ExitButton, CloseBox, AltF4 };

struct TExitCase {
    const char* Name;
    TWay Way;
    bool PanelShown;
    const char* Arguments;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of raw
// bytes, so it must stay in the namespace of TExitCase.
void PrintTo(const TExitCase& Case, std::ostream* Out) { *Out << Case.Name; }

class TExitTest : public testing::TestWithParam<TExitCase> {};

TEST_P(TExitTest, EndsWithCodeZero) {
    // Arguments name a real SP-file first: converted, it would leave its CSV.
    TTempFolder Folder;
    std::string Arguments;
    if (*GetParam().Arguments != '\0') {
        const std::string SpFile = Folder.Path("probe1.sp");
        WriteBytes(SpFile, "#DATA\r\n1.5\r\n");
        // The quotes keep a folder path with blanks in one piece: the child gets "...\probe1.sp"
        // /x C:\probe2.sp, the real file ahead of the made-up arguments.
        Arguments.append(1, '"').append(SpFile).append("\" ").append(GetParam().Arguments);
    }
    TChildProcess Child(Quandil, Arguments);
    HWND Form = Child.WaitForWindow("TForm1", ChildWaitMs, true);
    ASSERT_NE(Form, nullptr);
    EXPECT_TRUE(IsWindowEnabled(Form));  // no box came up
    EXPECT_EQ(WindowText(Child.FindWindowOf("TApplication")), "quandil");
    if (GetParam().PanelShown) {
        // Sent, not posted: the call returns once the other process has handled the click, so the
        // panel can be checked without waiting.
        SendMessageA(FindWindowExA(Form, nullptr, "TButton", "Help"), BM_CLICK, 0, 0);
        ASSERT_TRUE(IsWindowVisible(FindWindowExA(Form, nullptr, "TMemo", nullptr)));
    }
    switch (GetParam().Way) {
    case TWay::ExitButton: PostMessageA(FindWindowExA(Form, nullptr, "TButton", "Exit program"), BM_CLICK, 0, 0); break;
    case TWay::CloseBox: PostMessageA(Form, WM_SYSCOMMAND, SC_CLOSE, 0); break;
    case TWay::AltF4: {
        HWND Focus = Child.FocusWindow();
        ASSERT_NE(Focus, nullptr);
        // Bit 29 (0x20000000) says that Alt is held, which the default handling needs to turn F4
        // into a close request. The low word is the repeat count 1 and the scan code sits from bit
        // 16: 0x3E for F4 gives 0x203E0001.
        PostMessageA(Focus, WM_SYSKEYDOWN, VK_F4, 0x20000001 | (MapVirtualKeyA(VK_F4, 0) << 16));
        break;
    }
    }
    EXPECT_EQ(Child.WaitForExit(), 0u);
    // Looked up after the exit, so a late conversion would count too. It can fail only for the
    // case with arguments, as the others write no probe1.sp.
    EXPECT_FALSE(FileExists(Folder.Path("probe1.csv")));
}

const TExitCase ExitCases[] = {
    {"ExitButton", TWay::ExitButton, false, ""},
    {"CloseBox", TWay::CloseBox, false, ""},
    {"AltF4", TWay::AltF4, false, ""},
    {"ExitButtonPanelShown", TWay::ExitButton, true, ""},
    {"CloseBoxPanelShown", TWay::CloseBox, true, ""},
    {"AltF4PanelShown", TWay::AltF4, true, ""},
    {"ArgumentsChangeNothing", TWay::ExitButton, false, "/x C:\\probe2.sp"},
};

INSTANTIATE_TEST_SUITE_P(Ways, TExitTest, testing::ValuesIn(ExitCases),
                         [](const testing::TestParamInfo<TExitCase>& Info) { return std::string(Info.param.Name); });

// Unhooked and unloaded however the test ends.
struct THookedDll {
    HMODULE Dll = nullptr;
    HHOOK Hook = nullptr;
    // The hook goes first because its procedure lives in the DLL. Null members are skipped, so a
    // test that stops at an early ASSERT still cleans up what it had got.
    ~THookedDll() {
        if (Hook) UnhookWindowsHookEx(Hook);
        if (Dll) FreeLibrary(Dll);
    }
};

// The real program whose main window a hook refuses before it runs: the
// last-resort box alone, task-modal, then exit code 1.
TEST(QuandilStartupFailure, ShowsTheLastResortBoxAndEndsWithCodeOne) {
    THookedDll Block;
    Block.Dll = LoadLibraryW(BesideTestExe("mainformblock.dll").c_str());
    ASSERT_NE(Block.Dll, nullptr);
    auto Proc = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(Block.Dll, "BlockMainForm")));
    ASSERT_NE(Proc, nullptr);
    // Suspended, the child has a thread to hook but has not yet made a window. Resumed before the
    // hook is set, it could create TForm1 unhindered.
    TChildProcess Child(Quandil, "", -1, "", TChildProcess::TStart::Suspended);
    ASSERT_TRUE(Child.Started());
    // The hooked thread belongs to another process, so the procedure has to come from a DLL that
    // can be loaded there.
    Block.Hook = SetWindowsHookExA(WH_CBT, Proc, Block.Dll, Child.ThreadId());
    ASSERT_NE(Block.Hook, nullptr);
    Child.Resume();
    HWND Box = Child.WaitForWindow("#32770", ChildWaitMs, true);
    ASSERT_NE(Box, nullptr);
    EXPECT_EQ(WindowText(Box), "Anwendungsfehler");
    EXPECT_EQ(WindowText(GetDlgItem(Box, 0xFFFF)),
              "Exception Exception in Modul quandil.exe bei 00000000.\nFenster der Klasse TForm1 nicht erzeugt.");
    // A task-modal box has no owner to disable; it disables the thread's top-level windows
    // instead, which the check of TApplication below relies on.
    EXPECT_EQ(GetWindow(Box, GW_OWNER), nullptr);
    EXPECT_EQ(GetDlgItem(Box, IDCANCEL), nullptr);
    HWND Entry = Child.FindWindowOf("TApplication");
    ASSERT_NE(Entry, nullptr);
    EXPECT_FALSE(IsWindowVisible(Entry));
    EXPECT_FALSE(IsWindowEnabled(Entry)) << "task-modal";
    EXPECT_EQ(Child.FindWindowOf("TForm1"), nullptr);
    PostMessageA(Box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(Child.WaitForExit(), 1u);
}

using TExitInProcessTest = TForm1Test;

// The window stays on the screen until the loop ends.
TEST_F(TExitInProcessTest, ExitProgramPostsTheQuitRequest) {
    // The click is handled completely before this returns, yet the program is not terminated: the
    // request is still waiting in the queue until PumpMessages runs.
    Click(Form1->Bnexit);
    EXPECT_FALSE(App->Terminated());
    PumpMessages();
    EXPECT_TRUE(App->Terminated());
    EXPECT_TRUE(IsWindowVisible(Form1->Handle()));
}

}  // namespace
