// The application object in this process: its hidden window, form creation,
// minimizing, closing and the loop's idleness.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "core/exceptions.h"
#include "winlayer/shellfixture.h"

namespace {

using TApplicationTest = TShellTest;

std::vector<UINT> MenuCommands(HMENU Menu) {
    std::vector<UINT> Commands;
    for (int Item = 0; Item < GetMenuItemCount(Menu); ++Item) {
        UINT Id = GetMenuItemID(Menu, Item);
        if (Id != 0 && Id != static_cast<UINT>(-1)) Commands.push_back(Id);
    }
    return Commands;
}

TEST_F(TApplicationTest, HiddenWindowCarriesTheEntryAndOwnsTheMainForm) {
    HWND Entry = App->Handle();
    EXPECT_EQ(App->Title(), "winlayer_tests");
    EXPECT_EQ(WindowText(Entry), "winlayer_tests");
    EXPECT_NE(App->Icon(), nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrA(Entry, GCLP_HICON)), App->Icon());
    EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrA(TestForm->Handle(), GCLP_HICON)), App->Icon());
    EXPECT_TRUE(IsWindowVisible(Entry));
    EXPECT_EQ(GetWindow(Entry, GW_OWNER), nullptr);
    EXPECT_EQ(GetWindowLongA(Entry, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    RECT Rect;
    GetWindowRect(Entry, &Rect);
    EXPECT_TRUE(IsRectEmpty(&Rect));
    EXPECT_EQ(GetWindow(TestForm->Handle(), GW_OWNER), Entry);
    EXPECT_EQ(App->MainForm(), TestForm);
    // Wine adds an item of its own, so only ours are counted.
    std::vector<UINT> Commands = MenuCommands(GetSystemMenu(Entry, FALSE));
    for (UINT Command : {SC_RESTORE, SC_MINIMIZE, SC_CLOSE})
        EXPECT_NE(std::find(Commands.begin(), Commands.end(), Command), Commands.end()) << Command;
    for (UINT Command : {SC_MAXIMIZE, SC_SIZE, SC_MOVE})
        EXPECT_EQ(std::find(Commands.begin(), Commands.end(), Command), Commands.end()) << Command;
}

TEST_F(TApplicationTest, MainFormIsSetOnce) {
    TTestForm* Other = nullptr;
    App->CreateForm(Other);
    ASSERT_NE(Other, nullptr);
    EXPECT_EQ(App->MainForm(), TestForm);
}

TEST(ApplicationCreateForm, FailedConstructionLeavesTheReferenceNoneAndNoWindow) {
    TApplication App;
    FailingForm = nullptr;
    EXPECT_THROW(App.CreateForm(FailingForm), Exception);
    EXPECT_TRUE(FailingFormReferencedEarly);
    EXPECT_EQ(FailingForm, nullptr);
    EXPECT_EQ(App.MainForm(), nullptr);
    EXPECT_EQ(FindWindowA("TFailingForm", nullptr), nullptr);
}

TEST_F(TApplicationTest, MinimizingHidesTheFormAndRestoringBringsBackTheFocus) {
    SetFocus(TestForm->Second.Handle());
    SendMessageA(TestForm->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    PumpMessages();
    EXPECT_FALSE(IsWindowVisible(TestForm->Handle()));
    EXPECT_TRUE(IsIconic(App->Handle()));
    EXPECT_NE(GetFocus(), TestForm->Second.Handle());

    // What the task bar does when its entry is clicked.
    SendMessageA(App->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    PumpMessages();
    EXPECT_TRUE(IsWindowVisible(TestForm->Handle()));
    EXPECT_FALSE(IsIconic(App->Handle()));
    EXPECT_FALSE(IsIconic(TestForm->Handle()));
    EXPECT_EQ(GetActiveWindow(), TestForm->Handle());
    EXPECT_EQ(GetFocus(), TestForm->Second.Handle());
}

// Alt+Tab and the task bar activate the hidden window; the form takes over.
TEST_F(TApplicationTest, ActivatingTheEntryActivatesTheMainForm) {
    SetFocus(TestForm->Second.Handle());
    SetActiveWindow(App->Handle());
    PumpMessages();
    EXPECT_EQ(GetActiveWindow(), TestForm->Handle());
    EXPECT_EQ(GetFocus(), TestForm->Second.Handle());
}

TEST_F(TApplicationTest, FirstActivationFocusesTheFirstTabStop) {
    EXPECT_EQ(GetFocus(), TestForm->First.Handle());
}

// Closing posts the quit request; the window stays until the loop ends.
TEST_F(TApplicationTest, ClosingTheMainFormTerminatesWithoutDestroyingIt) {
    PostMessageA(TestForm->Handle(), WM_CLOSE, 0, 0);
    while (!App->Terminated() && App->ProcessMessage()) {
    }
    EXPECT_TRUE(App->Terminated());
    EXPECT_TRUE(IsWindowVisible(TestForm->Handle()));
}

TEST_F(TApplicationTest, LogoffQuestionIsAnsweredYesAndItsEndTerminates) {
    EXPECT_EQ(SendMessageA(App->Handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
    EXPECT_EQ(SendMessageA(TestForm->Handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
    SendMessageA(App->Handle(), WM_ENDSESSION, FALSE, 0);
    EXPECT_FALSE(App->Terminated());
    SendMessageA(App->Handle(), WM_ENDSESSION, TRUE, 0);
    EXPECT_TRUE(App->Terminated());
}

ULONGLONG ThreadCpuMs(HANDLE Thread) {
    FILETIME Created, Exited, Kernel, User;
    GetThreadTimes(Thread, &Created, &Exited, &Kernel, &User);
    auto Ticks = [](FILETIME T) { return (static_cast<ULONGLONG>(T.dwHighDateTime) << 32) | T.dwLowDateTime; };
    return (Ticks(Kernel) + Ticks(User)) / 10000;
}

// Polling would burn the idle second; sleeping in WaitMessage burns none. Only
// the loop's own thread counts, from when the form has long been shown, so
// neither Wine's threads nor a slow first paint (under qemu) enter the figure.
TEST_F(TApplicationTest, LoopDoesNotPollWhileIdle) {
    HANDLE Loop = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &Loop,
                                THREAD_QUERY_INFORMATION, FALSE, 0));
    const DWORD Thread = GetCurrentThreadId();
    ULONGLONG Used = 0;
    std::thread Quitter([&] {
        Sleep(500);
        const ULONGLONG Start = ThreadCpuMs(Loop);
        Sleep(1000);
        Used = ThreadCpuMs(Loop) - Start;
        PostThreadMessageA(Thread, WM_QUIT, 0, 0);
    });
    App->Run();
    Quitter.join();
    CloseHandle(Loop);
    EXPECT_TRUE(App->Terminated());
    EXPECT_LT(Used, 100u);
}

}  // namespace
